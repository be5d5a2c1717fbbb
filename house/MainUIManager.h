#pragma once
// The lobby screen of the house scene: how the player enters (the title on the first entry after
// start-up, a fade on every later one), the lobby's buttons with their badges and the rules that show
// them, the handlers the buttons call by name, the automatic popups of an ordinary lobby opening, and
// the ways out (photo mode, another player's house, the live-ops scene).
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "house/FadeEffectType.h"
#include "story/MissionType.h"
#include "shop/QuillbitPurchaseEventType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class Button;
class PackedSprite;
}  // namespace ui
}  // namespace engine
struct BackendUserInformation;
class ObjectActiveTimer;
struct QuillbitEvent;
class QuillbitEventIconSpawner;
class SpecialBuyBtn;
class TextMeshProEndTimer;
class TextMeshProTimer;

class MainUIManager : public engine::Component {
 public:
  static constexpr float LobbyLayer = -200;
  // Offer buttons stand this far apart along the row.
  static constexpr float SpecialButtonSpacing = 160;
  // The title's pet sounds follow the lobby start by this much.
  static constexpr float DogCatSoundDelay = 3.2f;
  // How long the title takes to appear before it takes touches.
  static constexpr float TitleAppearSeconds = 1.0f;
  static constexpr float PopupPollSeconds = 0.05f;
  static constexpr engine::Vec3 AutoPopupPosition{0, 0, -1000};
  static constexpr engine::Vec3 AlarmOfferPosition{0, 0, -950};

  static MainUIManager* Instance();

  // ---- The title and the entry into the lobby (MainUIManagerStart.cpp).
  engine::GameObject* Go_TitleUI = nullptr;
  // Where the loading scene's title logo (tag "Title") hangs on the first entry after start-up.
  engine::Transform* Tf_LogoParent = nullptr;
  // The black curtain: it swallows touches while on.
  engine::ui::Button* Btn_TitleBlock = nullptr;
  engine::GameObject* Go_BtnFacebook = nullptr;
  engine::GameObject* Go_FacebookReward = nullptr;
  bool IsManualTouchToStart = false;
  // While true the title ignores its touch and its social button.
  bool MainTitleSceneBlock = true;
  bool IsStartFirstTycoonGame = false;

  void Start() override;
  void ManualGameStart();
  void ConnectSocial();
  void ReleaseTitleBlock();
  // The title's step once it has appeared (and the first-login reward's close hook): the thanks
  // reward when it is still owed, then the title is released.
  void CheckThanksReward();
  void SetLoginButton();
  void PlayDogCatSound();
  bool CheckAutoQuest();
  void TycoonGameFirstStart();
  void GameStart(bool IsAutoQuestOrTutorial);
  // Where the title's and the lobby's sign-in popups stand: 20 in front of the house camera.
  static engine::Vec3 InFrontOfMainCamera();
  // The full-screen curtain; `callback` runs once the screen is covered.
  void FadeScene(FadeEffectType type, std::function<void()> callback, float speed);

  // ---- The lobby's buttons and badges (MainUIManager.cpp).
  engine::GameObject* Go_MainUI = nullptr;
  engine::GameObject* Go_TycoonStartBtn = nullptr;
  engine::GameObject* Go_TycoonStartBtnAlert = nullptr;
  // Slot 0 the special sale, then the Fox, Reindeer and Ostrich packages.
  std::array<SpecialBuyBtn*, 4> SpecialButtons{};
  engine::GameObject* FreeVideoButton = nullptr;
  engine::GameObject* FreeVideoBtnIcon_Cash = nullptr;
  engine::GameObject* FreeVideoBtnIcon_Candy = nullptr;
  ObjectActiveTimer* FreeVideoAlert = nullptr;
  engine::GameObject* Go_SocialLoginBtn = nullptr;
  engine::GameObject* Go_SocialLoginRewardIcon = nullptr;
  engine::GameObject* Go_CaptureBtn = nullptr;
  engine::GameObject* Go_CaptureAlert = nullptr;
  engine::GameObject* Go_MissionAlert = nullptr;
  // The note book button's badge; the quest runner lights it.
  engine::GameObject* Go_MasternoteAlert = nullptr;
  engine::GameObject* Go_RouletteAlert = nullptr;
  engine::GameObject* Go_TreatDispenserAlert = nullptr;
  TextMeshProTimer* RouletteTimer = nullptr;
  QuillbitEventIconSpawner* eventIconSpawner = nullptr;
  engine::GameObject* Go_Mailbtn = nullptr;
  engine::GameObject* Go_MailAlert = nullptr;
  engine::TextMesh* Text_MailCount = nullptr;
  engine::GameObject* Go_LiveOpsBtn = nullptr;
  engine::ui::PackedSprite* Ps_LiveOpsbtn = nullptr;
  TextMeshProEndTimer* LiveOpsTimer = nullptr;
  engine::GameObject* Go_TreatDispenserBtn = nullptr;
  engine::GameObject* Go_ChatBtn = nullptr;
  engine::GameObject* Go_ChatAlert = nullptr;
  engine::GameObject* Go_PetUI = nullptr;
  bool IsOnTycoonIndicator = false;
  bool IsShowSpecialPetPopup = false;
  bool IsOpenPetUI = false;

  void OpenMainUI();
  void HideMainUI(bool hide, bool showIndicator, bool playTutorial);
  void OpenPetUI();
  void ClosePetUI();

  void SetTycoonAlert(bool check);
  void SetCaptureAlert();
  void SetMissionAlert();
  void SetRouletteAlert();
  void SetTreatDispenserAlert();
  void SetChatAlert(bool state);

  void SetSpecialButtons();
  void SetFreeVideoActivation();
  void SetActiveSocialLoginBtn(bool state);
  void SetLiveOpsBtn();
  void SetChatBtn();
  void SetMailBtn();

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  // ---- Tutorials and the tap indicator (MainUIManagerHide.cpp).
  void CheckAutoPlayedTutorials();
  void PlayTutorial(int tutoIndex, std::function<void()> completeCallback);
  void ShowDispenserTutorial();
  void ShowTycoonPlayIndicate();

  // ---- The handlers the buttons call by name (MainUIManagerHandlers.cpp).
  const engine::HandlerTable& Handlers() const override;
  void GoRandomUserScene();
  void GoFriendUserScene(const std::string& target_userindate);
  void GoAnyUserScene(const BackendUserInformation& info);
  void OpenFurnitureSkinUI();
  void StartTycoon();
  void StartLiveOpsMode();
  void StartGameForTutorial();
  void ShowStore();
  void ShowOption();
  void ShowMail();
  void ShowCaptureUI();
  void ShowSpecial1Popup();
  void ShowRaindeerPopup();
  void ShowFoxPopup();
  void ShowOstrichPopup();
  void ShowVideo();
  void ShowMasternote();
  void ShowMasternote_ForDECOMode();
  void ShowMission();
  void ShowRoulette();
  void ShowTreatDispenser();
  void ShowChatUI();
  void TutorialShowMasternote_Buy();

  // Offers a video when the next video reward covers the shortage.
  void IntendShowVideo(int notEnoughGoldCount, int notEnoughCashCount);
  // Follow-up screens opened `waitFrame` ends of frame later, once the calling popup is gone.
  void DelayOpenYesPopup(const std::string& title, const std::string& msg, int waitFrame);
  void DelayOpenGameStartPopupToSectionLevel(int stageIndex, int waitFrame);
  void DelayOpenTargetPopup(MissionQuickStartType type, std::function<void()> pastPopupDieCallback, int waitFrame);

  // ---- The automatic popups of an ordinary lobby opening (MainUIManagerAutoPopup.cpp).
  engine::Routine AutoPopupSequence();

  // A package offer runs: its event is on and its pet is not owned yet.
  static bool PackageOfferRuns(QuillbitPurchaseEventType type, const QuillbitEvent& event);

  // The lobby's objects under `root`, bound to this manager.
  void BuildLobby(engine::Transform* root);
  // The price-event icon row and its countdown bubble.
  void BuildEventIcons(engine::Transform* root);

 private:
  engine::Routine FadeRoutine(FadeEffectType type, std::function<void()> callback, float speed);
  engine::Routine TitlePresentation();
  engine::Routine DogCatSound();
  engine::Routine DelayYes(std::string title, std::string msg, int waitFrame);
  engine::Routine DelayGameStart(int stageIndex, int waitFrame);
  engine::Routine DelayTarget(MissionQuickStartType type, std::function<void()> pastPopupDieCallback, int waitFrame);
  void ShowPackagePopup(QuillbitPurchaseEventType type);
  // Runs the title's and the later entry's covered step: the pending quest, else the lobby.
  void EnterFromCurtain();

  static engine::Ref<MainUIManager> cache_;
  int mailListener_ = 0;
};
