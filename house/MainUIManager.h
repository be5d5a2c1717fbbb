#pragma once
// The lobby screen of the house scene.
//
// First version: the treat dispenser badge the profile refreshes. The lobby's buttons and popups
// arrive with the house and lobby.
#include "engine/Component.h"

namespace engine {
class Transform;
}

class MainUIManager : public engine::Component {
 public:
  static MainUIManager* Instance();

  // Where the loading scene's title logo (tag "Title") hangs on the first entry after start-up.
  engine::Transform* Tf_LogoParent = nullptr;
  // True while the title waits for the player's touch.
  bool MainTitleSceneBlock = false;
  // The title screen's step after the first-login reward (first version: no pre-order popup yet,
  // so the title screen is released at once).
  void CheckThanksReward();
  int thanksRewardChecks = 0;

  // On the first entry after start-up the title shows and waits for a touch; later entries go
  // straight in.
  void Start() override;
  void Update() override;
  // The title touch: the lobby runs at 30 frames per second.
  void ManualGameStart();

  // The social login button shows while no social account is signed in. First version: the lobby's
  // buttons arrive with the house and lobby, so these keep what they were told.
  void SetActiveSocialLoginBtn(bool active);
  bool socialLoginBtnActive = true;
  // Mail, the live-ops entry and chat follow the social login; each call counts a refresh.
  void SetMailBtn();
  void SetLiveOpsBtn();
  void SetChatBtn();
  int mailBtnRefreshes = 0;
  int liveOpsBtnRefreshes = 0;
  int chatBtnRefreshes = 0;

  // Runs the dispenser tick and shows the badge while treats wait, when the CureOne booster is open.
  void SetTreatDispenserAlert();
  bool treatDispenserAlert = false;

  // Care mode's screen is open.
  bool IsOpenPetUI = false;

 private:
  static engine::Ref<MainUIManager> cache_;
};
