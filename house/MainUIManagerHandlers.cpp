// The handlers the lobby's buttons, tutorial steps and other popups call, and the follow-up screens
// other popups open through the lobby once they are gone.
#include "backend/BackendChatUI.h"
#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "house/CameraManager.h"
#include "house/CaptureUI.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetCV.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "engine/text/Format.h"
#include "shell/FadeUpText.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shop/QuillbitEventManager.h"
#include "story/MasterNote.h"
#include "tycoon_screens/TycoonGameStart.h"

namespace {

void Click() { FrequencyFunction::OneShotAudio("Sounds/click_common"); }

// Lower z is nearer the player: the note at -600 lies under the ordinary lobby popups at -900,
// then come the tycoon start popup at -1000 and FrontPopup at -1200, which is meant to cover them
// all.
constexpr engine::Vec3 LobbyPopup{0, 0, -900};
constexpr engine::Vec3 TycoonStartPopup{0, 0, -1000};
constexpr engine::Vec3 NotePosition{0, 0, -600};
constexpr engine::Vec3 FrontPopup{0, 0, -1200};
constexpr int LiveOpsScene = 8;

}  // namespace

const engine::HandlerTable& MainUIManager::Handlers() const {
  using M = MainUIManager;
  // Built once on the first call and shared by all instances, since it holds member pointers and
  // no object. Buttons refer to these entries by text, so renaming a key also means changing the
  // places that pass the name.
  static const auto table = engine::MakeHandlers<M>({
      {"ManualGameStart", &M::ManualGameStart},
      {"ConnectSocial", &M::ConnectSocial},
      {"PlayDogCatSound", &M::PlayDogCatSound},
      {"GoRandomUserScene", &M::GoRandomUserScene},
      {"GoFriendUserScene", &M::GoFriendUserScene},
      {"OpenFurnitureSkinUI", &M::OpenFurnitureSkinUI},
      {"StartTycoon", &M::StartTycoon},
      {"StartLiveOpsMode", &M::StartLiveOpsMode},
      {"StartGameForTutorial", &M::StartGameForTutorial},
      {"ShowStore", &M::ShowStore},
      {"ShowOption", &M::ShowOption},
      {"ShowMail", &M::ShowMail},
      {"ShowCaptureUI", &M::ShowCaptureUI},
      {"ShowSpecial1Popup", &M::ShowSpecial1Popup},
      {"ShowRaindeerPopup", &M::ShowRaindeerPopup},
      {"ShowFoxPopup", &M::ShowFoxPopup},
      {"ShowOstrichPopup", &M::ShowOstrichPopup},
      {"ShowVideo", &M::ShowVideo},
      {"ShowMasternote", &M::ShowMasternote},
      {"ShowMasternote_ForDECOMode", &M::ShowMasternote_ForDECOMode},
      {"ShowMission", &M::ShowMission},
      {"ShowRoulette", &M::ShowRoulette},
      {"ShowTreatDispenser", &M::ShowTreatDispenser},
      {"ShowChatUI", &M::ShowChatUI},
      {"TutorialShowMasternote_Buy", &M::TutorialShowMasternote_Buy},
  });
  return table;
}

void MainUIManager::OpenFurnitureSkinUI() {
  Click();
  if (FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance()) skins->OpenUI();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_furniture");
}

void MainUIManager::StartTycoon() {
  Click();
  // AutoPopupSequence reads this flag at its end and shows the tap indicator only while it is
  // false.
  StaticSetting::SetOpenStory = false;
  // The -1 stands for no particular stage; DelayGameStart is the caller that passes a real index.
  PopupAdministrator::CreateTycoonGameStart(TycoonStartPopup, -1, false);
  SetTycoonAlert(false);
}

void MainUIManager::StartLiveOpsMode() {
  Click();
  // The connection is tested before the login state, so an offline player gets the internet
  // message and not an offer to sign in.
  if (!BackendManager::IsConnectedInternet()) {
    PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_CheckInternet"), Localization::Get("UI_Yes"),
                                         Localization::Get("UI_No"), TycoonStartPopup, nullptr, true, false);
    return;
  }
  if (BackendManager::IsLoggedIn) {
    BackendManager* backend = BackendManager::Instance();
    // The period is checked again at the tap, because the event can end while its button is still
    // on screen. In that case nothing opens.
    if (!backend || !backend->liveOpsData || !backend->liveOpsData->IsThisTimeInEventPeriod(BackendManager::DateTimeNow()))
      return;
    // The scene is loaded from the callback, so the change happens behind the finished curtain.
    // The lambda captures nothing and looks the controller up when it runs.
    FadeScene(FadeEffectType::In, [] { if (ResolutionController* c = ResolutionController::Instance()) c->LoadScene(LiveOpsScene); },
              0.3f);
    return;
  }
  // Two popups and a login lie between here and the last callback, and the lobby may be gone by
  // then, so the callbacks hold a Ref and not the bare pointer.
  engine::Ref<MainUIManager> self(this);
  PopupAdministrator::CreateRecommandSocialLoginForLiveOps(
      Localization::Get("UI_Connect"), Localization::Get("UI_LiveOpsEnterNote"), Localization::Get("UI_Yes"),
      Localization::Get("UI_No"), TycoonStartPopup,
      [self](bool yes) {
        if (!yes) return;
        PopupAdministrator::CreateSelectLoginPlatform(InFrontOfMainCamera(), nullptr,
                                                      [self](BackendManager::LoginResult result) {
                                                        // A successful login only refreshes the live-ops
                                                        // button; the player has to tap it again to enter.
                                                        if (self && result == BackendManager::LoginResult::Success)
                                                          self->SetLiveOpsBtn();
                                                      });
      },
      false);
}

void MainUIManager::StartGameForTutorial() {
  // Goes through the start screen's own handler, and does nothing when no such screen is open.
  if (TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>()) engine::CallHandler(start, "GameStart");
}

void MainUIManager::ShowStore() {
  Click();
  PopupAdministrator::CreateStoreUI(StoreType::Item, "", PopupAdministrator::NoPopupLayer);
}

void MainUIManager::ShowOption() {
  Click();
  PopupAdministrator::CreateOptionPopup(LobbyPopup);
}

void MainUIManager::ShowMail() {
  Click();
  // The badge goes off at the tap, before the popup opens, whether or not anything is then read or
  // claimed. The mission, roulette and dispenser handlers work the same way.
  if (Go_MailAlert) Go_MailAlert->SetActive(false);
  PopupAdministrator::CreateMailPopup(LobbyPopup);
}

void MainUIManager::ShowCaptureUI() {
  Click();
  // The photo screen is created before anything is hidden, so if that fails the early return
  // leaves the lobby, the camera touches and the top bar as they were.
  CaptureUI* capture = engine::Resources::Instantiate<CaptureUI>(CaptureUI::TemplatePath, engine::Vec3{});
  if (!capture) return;
  CameraManager* camera = CameraManager::Instance();
  if (camera) camera->IsBlockTouchProcess = true;
  HideMainUI(true, true, true);
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  engine::Ref<MainUIManager> self(this);
  // The callback undoes the three steps above: the touch block, the hidden lobby and the closed
  // bar. A further step added there needs its counterpart here. The singletons are fetched again
  // when photo mode ends, and the camera and bar are restored even if this lobby is gone.
  capture->Initialize(camera ? camera->MainCamera : engine::Camera::main(), false, [self] {
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockTouchProcess = false;
    if (MainUIManager* lobby = self.get()) lobby->HideMainUI(false, true, true);
    if (TopInfoBar* bar = TopInfoBar::Instance()) {
      bar->SetLayer(LobbyLayer);
      bar->OpenDefault();
    }
  });
}

void MainUIManager::ShowSpecial1Popup() {
  Click();
  PopupAdministrator::CreatePopupSpecialSale(LobbyPopup);
}

void MainUIManager::ShowRaindeerPopup() { ShowPackagePopup(QuillbitPurchaseEventType::Reindeer); }
void MainUIManager::ShowFoxPopup() { ShowPackagePopup(QuillbitPurchaseEventType::Fox); }
void MainUIManager::ShowOstrichPopup() { ShowPackagePopup(QuillbitPurchaseEventType::Ostrich); }

// One flag serves all three packages, so while Fox is being asked about or shown, a tap on
// Reindeer makes its click sound and nothing more. Every way out has to clear the flag, or the
// package buttons stay dead: no event manager, no running offer, no popup created, or the popup's
// closing callback.
void MainUIManager::ShowPackagePopup(QuillbitPurchaseEventType type) {
  Click();
  if (IsShowSpecialPetPopup) return;
  IsShowSpecialPetPopup = true;
  QuillbitEventManager* events = QuillbitEventManager::Instance();
  if (!events) {
    IsShowSpecialPetPopup = false;
    return;
  }
  engine::Ref<MainUIManager> self(this);
  events->GetPurchaseProductEvent(type, [self, type](QuillbitEvent event) {
    MainUIManager* lobby = self.get();
    if (!lobby) return;
    // The offer is checked on the reply and not on the tap, since it may have ended or the pet may
    // have been bought while the button was still shown.
    if (!PackageOfferRuns(type, event)) {
      lobby->IsShowSpecialPetPopup = false;
      return;
    }
    engine::GameObject* popup = PopupAdministrator::CreatePopupSpecialSalePackage(
        type, LobbyPopup, event.StartDate, event.EndDate, [self] { if (self) self->IsShowSpecialPetPopup = false; });
    if (!popup) lobby->IsShowSpecialPetPopup = false;
  });
}

void MainUIManager::ShowVideo() {
  Click();
  PopupAdministrator::CreatePopupShowAdvertise(LobbyPopup);
}

void MainUIManager::ShowMasternote() {
  Click();
  PopupAdministrator::CreateMasterNote(NotePosition, true, true, false);
}

// Differs from ShowMasternote only in the last argument.
void MainUIManager::ShowMasternote_ForDECOMode() {
  Click();
  PopupAdministrator::CreateMasterNote(NotePosition, true, true, true);
}

void MainUIManager::ShowMission() {
  Click();
  if (Go_MissionAlert) Go_MissionAlert->SetActive(false);
  PopupAdministrator::CreatePopupMission(LobbyPopup);
}

void MainUIManager::ShowRoulette() {
  Click();
  if (Go_RouletteAlert) Go_RouletteAlert->SetActive(false);
  PopupAdministrator::CreateQuillbitRoulette(LobbyPopup);
}

void MainUIManager::ShowTreatDispenser() {
  Click();
  if (Go_TreatDispenserAlert) Go_TreatDispenserAlert->SetActive(false);
  PopupAdministrator::CreateTreatDispenser(LobbyPopup);
}

void MainUIManager::ShowChatUI() {
  Click();
  if (BackendChatUI* chat = BackendChatUI::Instance()) chat->OpenChatUI();
}

void MainUIManager::TutorialShowMasternote_Buy() {
  // Acts only on a note that is already open, so the tutorial step that opens it has to come
  // first.
  if (MasterNote* note = MasterNote::MySingleton(); note && note->IsOpen) engine::CallHandler(note, "OpenBuyUI");
}

// ---- The video offer.

void MainUIManager::IntendShowVideo(int notEnoughGoldCount, int notEnoughCashCount) {
  // The button's own active flag is used as the sign that a video is on offer. That flag does not
  // depend on the lobby root, so it still counts while the lobby is parked off screen.
  if (!UserCV::IsValidAccessAd() || !FreeVideoButton || !FreeVideoButton->activeSelf() || !UserManager::user) return;
  const auto ladder = UserCV::AdvertiseRewardList(UserManager::user->AdvertiseListIndex);
  if (!ladder || ladder->empty()) return;
  // The level is kept inside the ladder: with five entries, level 7 reads entry 4 and level -1
  // reads entry 0. The empty ladder has to be ruled out first, because the upper bound would then
  // be -1, below the lower one, which std::clamp does not allow.
  const int level = std::clamp(UserManager::user->AdvertiseLevel, 0, static_cast<int>(ladder->size()) - 1);
  const AdvertiseReward& next = (*ladder)[static_cast<std::size_t>(level)];
  // The reward type decides which shortage is compared. A next reward of 300 cash covers a cash
  // shortage of 250 or 300, but not 301.
  const bool qualifies = (next.Type == RewardType::Currency_Upgrade && next.Count >= notEnoughGoldCount) ||
                         (next.Type == RewardType::Currency_Cash && next.Count >= notEnoughCashCount);
  if (!qualifies) return;
  PopupAdministrator::CreatePopupIntendAdvertise(FrontPopup, [](bool yes) {
    // A No ends here, before the ad access is touched, and no video popup opens.
    if (!yes) return;
    UserCV::SetValidAccessAd();
    PopupAdministrator::CreatePopupShowAdvertise(FrontPopup);
  });
}

// ---- The delayed openers.

void MainUIManager::DelayOpenYesPopup(const std::string& title, const std::string& msg, int waitFrame) {
  // The coroutine takes its strings by value: the references received here may be dead by the time
  // it resumes some frames later.
  StartCoroutine(DelayYes(title, msg, waitFrame));
}

void MainUIManager::DelayOpenGameStartPopupToSectionLevel(int stageIndex, int waitFrame) {
  StartCoroutine(DelayGameStart(stageIndex, waitFrame));
}

void MainUIManager::DelayOpenTargetPopup(MissionQuickStartType type, std::function<void()> pastPopupDieCallback,
                                         int waitFrame) {
  // The callback is moved into the coroutine, which keeps it alive until the chosen screen has
  // been opened.
  StartCoroutine(DelayTarget(type, std::move(pastPopupDieCallback), waitFrame));
}

namespace {

engine::Routine EndsOfFrame(int count) {
  // A count of 2 lets two ends of frame pass; zero or less does not wait at all.
  for (int i = 0; i < count; ++i) co_await engine::EndOfFrame();
}

}  // namespace

engine::Routine MainUIManager::DelayYes(std::string title, std::string msg, int waitFrame) {
  co_await EndsOfFrame(waitFrame);
  PopupAdministrator::CreateYesNoPopup(title, msg, Localization::Get("UI_Done"), "", FrontPopup, nullptr, true, false);
}

engine::Routine MainUIManager::DelayGameStart(int stageIndex, int waitFrame) {
  co_await EndsOfFrame(waitFrame);
  PopupAdministrator::CreateTycoonGameStart(TycoonStartPopup, stageIndex, false);
}

engine::Routine MainUIManager::DelayTarget(MissionQuickStartType type, std::function<void()> pastPopupDieCallback,
                                           int waitFrame) {
  co_await EndsOfFrame(waitFrame);
  // Capturing by reference is sound because the parameter lives in the coroutine's frame, which
  // outlasts the waits below. The callback is run inside the cases and not up front, since the
  // locked dictionary must not close the calling popup.
  const auto closeMission = [&pastPopupDieCallback] {
    if (pastPopupDieCallback) pastPopupDieCallback();
  };
  switch (type) {
    case MissionQuickStartType::GameStart:
      closeMission();
      PopupAdministrator::CreateTycoonGameStart(TycoonStartPopup, -1, false);
      break;
    case MissionQuickStartType::Dictionary:
      // Below the needed stage only a notice appears and the calling popup stays open. The stage
      // is an index from zero while the text counts from one: if the limit were 4, a player at
      // index 3 would read 5.
      if (UserManager::CurStageIndex() < PetCV::PetAccessValidStage) {
        if (auto* notice = engine::Resources::Instantiate<FadeUpText>(FadeUpText::RavirTemplatePath, TycoonStartPopup))
          notice->Initialize(engine::Format(Localization::Get("UI_UpgradeOpenStage2"), PetCV::PetAccessValidStage + 1),
                             1.0f, TycoonStartPopup, 150, {1, 1, 1, 1}, 1);
        break;
      }
      closeMission();
      PopupAdministrator::CreateMasterNote(NotePosition, true, true, false);
      co_await engine::EndOfFrame();
      // The note is looked up one end of frame after its creation and not before the wait, so a
      // note that is gone by then is simply skipped.
      if (MasterNote* note = MasterNote::MySingleton()) engine::CallHandler(note, "OpenDictionaryUI");
      break;
    case MissionQuickStartType::Advertise:
      closeMission();
      PopupAdministrator::CreatePopupShowAdvertise(LobbyPopup);
      break;
    case MissionQuickStartType::Roulette:
      closeMission();
      PopupAdministrator::CreateQuillbitRoulette(LobbyPopup);
      break;
    case MissionQuickStartType::Screenshot:
      closeMission();
      // Takes the same path as the lobby's button, so the lobby and the top bar are hidden and
      // come back when photo mode closes.
      ShowCaptureUI();
      break;
    // Nothing opens and the callback is not run, so the calling popup is left alone.
    case MissionQuickStartType::None:
      break;
  }
}
