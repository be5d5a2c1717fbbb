#pragma once
// The lobby screen of the house scene.
//
// First version: the treat dispenser badge the profile refreshes, the mail button and the visit
// entries. The lobby's other buttons and popups arrive with the house and lobby.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "house/FadeEffectType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
struct BackendUserInformation;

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
  // The mail button shows online with a social login, its badge with the number of downloaded
  // mails; it follows every mail download while the lobby is enabled.
  engine::GameObject* Go_Mailbtn = nullptr;
  engine::GameObject* Go_MailAlert = nullptr;
  engine::TextMesh* Text_MailAlert = nullptr;
  void SetMailBtn();
  bool mailBtnActive = false;
  int mailAlertCount = 0;
  int mailBtnRefreshes = 0;
  // The mail button: the mailbox opens in front of the lobby.
  void ShowMail();
  void OnEnable() override;
  void OnDisable() override;
  // The live-ops entry and chat follow the social login; each call counts a refresh.
  void SetLiveOpsBtn();
  void SetChatBtn();
  int liveOpsBtnRefreshes = 0;
  int chatBtnRefreshes = 0;

  // The alert mark on the chat button: lines arrived while the chat screen was closed.
  engine::GameObject* Go_ChatAlert = nullptr;
  void SetChatAlert(bool state);
  // The chat button: the click sound, then the chat screen when there is one.
  void ShowChatUI();
  const engine::HandlerTable& Handlers() const override;

  // Runs the dispenser tick and shows the badge while treats wait, when the CureOne booster is open.
  void SetTreatDispenserAlert();
  bool treatDispenserAlert = false;
  // The photo button's badge: the day's photo reward waits, for a player with two pets or past stage 11.
  engine::GameObject* Go_CaptureAlert = nullptr;
  void SetCaptureAlert();

  // The visit button: one random player's house; nobody found keeps the player here.
  void GoRandomUserScene();
  // Fades to black, then loads that player's house (scene 12).
  void GoAnyUserScene(const BackendUserInformation& info);
  // The full-screen fade; `callback` runs once the screen is covered.
  void FadeScene(FadeEffectType type, std::function<void()> callback, float speed);
  engine::ui::PackedSprite* Ps_Fade = nullptr;

  // Hides or shows the lobby's buttons. First version: the furniture button follows it; the other
  // buttons, the indicator and the tutorial arrive with the lobby.
  void HideMainUI(bool hide, bool showIndicator, bool playTutorial);
  bool mainUIHidden = false;

  // Care mode's screen is open.
  bool IsOpenPetUI = false;
  // The root of care mode's controls.
  engine::GameObject* Go_PetUI = nullptr;
  // Once while closed: care mode's controls replace the lobby's.
  void OpenPetUI();
  void ClosePetUI();
  // The lobby comes back (first version: care mode's controls close).
  void OpenMainUI();
  // Starts the automatic tutorials that are due (first version: counts the asks).
  void CheckAutoPlayedTutorials();
  int autoTutorialChecks = 0;
  // The note book in decoration mode, at (0, 0, -600).
  void ShowMasternote_ForDECOMode();

 private:
  engine::Routine FadeRoutine(FadeEffectType type, std::function<void()> callback, float speed);
  static engine::Ref<MainUIManager> cache_;
  int mailListener_ = 0;
};
