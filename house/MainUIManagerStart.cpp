// How the player enters the lobby: the title on the first entry after start-up, a fade on every
// later one; the pending first quest or the first tycoon stage; and the curtain both roads use.
#include <cstdio>

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetCV.h"
#include "platform/AnalyticsManager.h"
#include "platform/ExternalCV.h"
#include "platform/ExternalManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/GameLoadingManager.h"
#include "shell/PopupAdministrator.h"
#include "shell/StaticSetting.h"
#include "shop/LiveOpsUserData.h"
#include "shop/QuillbitEventIconSpawner.h"
#include "shop/QuillbitEventManager.h"
#include "story/AchievementManager.h"
#include "story/DictionaryManager.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuestTest.h"
#include "story/QuillbitTutorialManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon_screens/TycoonGameStart.h"

namespace {

void LogScreen(const char* name) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(name);
}

}  // namespace

// Places popups 20 units beyond the camera along z: a camera at z -10 gives 10, and with no camera
// the result is 20.
engine::Vec3 MainUIManager::InFrontOfMainCamera() {
  const engine::Camera* main = engine::Camera::main();
  return {0, 0, (main ? main->transform()->position().z : 0) + 20};
}

// IsApplicationStart is static and cleared on the first pass, so the title branch runs once and
// later entries go straight to the fade. The title branch waits for the player's tap in
// ManualGameStart; the other calls EnterFromCurtain by itself.
void MainUIManager::Start() {
  if (QuillbitGameManager* house = QuillbitGameManager::Instance()) house->Initialize();
  if (QuillbitEventManager* events = QuillbitEventManager::Instance()) events->DownLoadPurchaseValues();
  SetLoginButton();
  CameraManager* camera = CameraManager::Instance();
  if (QuillbitGameManager::IsApplicationStart) {
    // Camera input stays blocked behind the title until GameStart releases it.
    if (camera) camera->IsBlockInput = true;
    QuillbitGameManager::IsApplicationStart = false;
    if (engine::GameObject* title = engine::GameObject::FindWithTag("Title"); title && Tf_LogoParent) {
      title->transform()->SetParent(Tf_LogoParent, false);
      title->transform()->SetLocalPosition({0, 0, 0});
      title->transform()->SetLocalScale(1.0f);
      // Invoked by name, so the string must match the method PlayDogCatSound.
      Invoke("PlayDogCatSound", DogCatSoundDelay);
    }
    // The curtain is off while the title shows; FadeRoutine switches it on when a fade begins.
    if (Btn_TitleBlock) Btn_TitleBlock->gameObject()->SetActive(false);
    LogScreen("screenview_main");
    StartCoroutine(TitlePresentation());
  } else {
    if (UserManager::user) UserManager::user->volatilityMission.CheckAndInit();
    // No title is shown on this path, so nothing else would lift the block.
    MainTitleSceneBlock = false;
    LogScreen("screenview_lobby");
    // An Out fade runs its callback before the curtain clears, so the lobby is set up while still
    // covered.
    FadeScene(FadeEffectType::Out, [this] { EnterFromCurtain(); }, 0.5f);
  }
  if (BackendManager* backend = BackendManager::Instance(); backend && backend->liveOpsData && UserManager::user)
    UserManager::user->liveOpsData.SetLiveOpsUserData(*backend->liveOpsData);
}

engine::Routine MainUIManager::TitlePresentation() {
  co_await engine::Seconds(TitleAppearSeconds);
  CheckThanksReward();
}

// Every way through ends in ReleaseTitleBlock, since taps on the title are ignored until then.
// Without an ExternalManager, without a user or with the product already received, the release
// comes at once; otherwise it is left to the popup's callback.
void MainUIManager::CheckThanksReward() {
  engine::Ref<MainUIManager> self(this);
  auto release = [self] {
    if (self) self->ReleaseTitleBlock();
  };
  ExternalManager* external = ExternalManager::Instance();
  if (!external) return release();
  // Set before the popup opens, so that the popup finds it in place; cleared below when no popup
  // is needed.
  external->CheckPreOrderCallback = release;
  if (UserManager::user && !UserManager::user->ReceivedPreOrderProduct) {
    external->ShowPreOrderPopup();
    return;
  }
  external->CheckPreOrderCallback = nullptr;
  release();
}

// From here on ManualGameStart and ConnectSocial respond to taps.
void MainUIManager::ReleaseTitleBlock() { MainTitleSceneBlock = false; }

// The reward mark needs both conditions: logged out and reward not yet received. It is called
// again after a successful login, which hides both objects.
void MainUIManager::SetLoginButton() {
  const bool show = !BackendManager::IsLoggedIn;
  if (Go_BtnFacebook) Go_BtnFacebook->SetActive(show);
  if (Go_FacebookReward) Go_FacebookReward->SetActive(show && !UserManager::IsReceivedLoginReward());
}

void MainUIManager::PlayDogCatSound() { StartCoroutine(DogCatSound()); }

// One of two dog kinds sounds first, then one of two cat kinds after a random pause of up to a
// second.
engine::Routine MainUIManager::DogCatSound() {
  const PETCATEGORY dog = engine::Random::Range(0, 2) == 0 ? PETCATEGORY::SmallDog : PETCATEGORY::BigDog;
  FrequencyFunction::OneShotAudio(PetCV::PetSoundPath(dog));
  co_await engine::Seconds(engine::Random::Range(0.0f, 1.0f));
  const PETCATEGORY cat = engine::Random::Range(0, 2) == 0 ? PETCATEGORY::ShortFurCat : PETCATEGORY::LongFurCat;
  FrequencyFunction::OneShotAudio(PetCV::PetSoundPath(cat));
}

// The tap on the title. It first offers the social login; the lobby is entered only from that
// popup's answer, and an answer of stayOnTitle leaves everything as it is.
void MainUIManager::ManualGameStart() {
  if (MainTitleSceneBlock) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  engine::Application::targetFrameRate = 30;
  engine::Ref<MainUIManager> self(this);
  PopupAdministrator::CreatePopupRecommandSocialLogin(
      [self](bool stayOnTitle) {
        MainUIManager* lobby = self.get();
        if (!lobby || stayOnTitle || lobby->IsManualTouchToStart) return;
        // Raised before the fade starts, so a second answer cannot start a second entry.
        lobby->IsManualTouchToStart = true;
        ExternalCV::SetRecommandFacebookLogin();
        if (UserManager::user) UserManager::user->volatilityMission.CheckAndInit();
        LogScreen("screenview_lobby");
        // Both darkens the screen, runs EnterFromCurtain under black, then clears it.
        lobby->FadeScene(FadeEffectType::Both, [self] { if (self) self->EnterFromCurtain(); }, 0.5f);
      },
      InFrontOfMainCamera(), "");
}

// The lobby is skipped only when the first tycoon game is really loading. If TycoonGameFirstStart
// gave up, the flag is still false and GameStart(false) opens the lobby as usual.
void MainUIManager::EnterFromCurtain() {
  const bool questRuns = CheckAutoQuest();
  if (!IsStartFirstTycoonGame) GameStart(questRuns);
}

void MainUIManager::ConnectSocial() {
  if (MainTitleSceneBlock) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  engine::Ref<MainUIManager> self(this);
  PopupAdministrator::CreateSelectLoginPlatform(InFrontOfMainCamera(), nullptr, [self](BackendManager::LoginResult result) {
    if (self && result == BackendManager::LoginResult::Success) self->SetLoginButton();
  });
}

// Chooses by progress. With no cleared quest, quest 0 loads and leads on to the first tycoon game.
// With one cleared quest and a stage index of 0 or less, that game starts directly. Otherwise
// nothing starts. The result is true for a quest only; the direct game start is reported through
// IsStartFirstTycoonGame.
bool MainUIManager::CheckAutoQuest() {
  if (!UserManager::user) return false;
  QuestLoadUIManager* runner = QuestLoadUIManager::Instance();
  bool started = false;
  engine::Ref<MainUIManager> self(this);
#ifdef QUILLBIT_DEV_TOOLS
  // In builds with the developer tools, a QuestTest object overrides the player's progress. Its
  // number counts from 1, so 5 loads quest index 4.
  if (QuestTest* test = QuestTest::Instance()) {
    if (runner) runner->Load(test->QuestNumber - 1, false, nullptr);
    started = true;
  } else
#endif
  if (UserManager::user->ClearedQuestList.empty()) {
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->CheckFirstStory();
    DictionaryManager::Create(DictionaryType::Character, 4, false);
    // The game follows as the quest's callback, so it starts after EnterFromCurtain has already
    // had its answer from this method.
    if (runner) runner->Load(0, false, [self] { if (self) self->TycoonGameFirstStart(); });
    started = true;
  } else if (UserManager::user->ClearedQuestList.size() == 1 && UserManager::CurStageIndex() <= 0) {
    // The quest was done on an earlier visit but the stage was not, so the quest is not replayed.
    TycoonGameFirstStart();
  }
  if (runner) runner->CheckWaitTimeQuest();
  return started;
}

// Session fields must be written before the loading starts, because a stage that cannot be read
// must leave the player where they are. IsStartFirstTycoonGame is set only once both steps are
// past.
void MainUIManager::TycoonGameFirstStart() {
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  GameLoadingManager* loading = GameLoadingManager::Instance();
  if (!loading) return;
  // Item choices are static and would otherwise carry over into this game.
  TycoonGameInformation::IsUseBrokenImmunityItem = false;
  TycoonGameInformation::IsUseDoubleMoneyItem = false;
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  if (!TycoonGameStart::WriteSessionFields(0, 0)) {
    engine::Log::Warning("MainUIManager: stage 1-1 cannot be read; the first tycoon game does not start");
    return;
  }
  StaticSetting::IsEnterLiveOpsToGame = false;
  loading->LoadingStart(TycoonCV::GameSceneIndex(), 0);
  IsStartFirstTycoonGame = true;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent("level_start", "level_number", 1);
    char name[32];
    // Yields "level_start_0001", 16 characters plus the terminator, well within the buffer.
    std::snprintf(name, sizeof name, "level_start_%04d", 1);
    analytics->LogEvent(name);
  }
}

// With a quest running, the lobby is parked and the pet screen closed; otherwise the lobby, the
// info bar and the camera are set up. Both paths then share the tail that releases input, removes
// the title and refreshes the alerts.
void MainUIManager::GameStart(bool IsAutoQuestOrTutorial) {
  if (!UserManager::user) return;
  CameraManager* camera = CameraManager::Instance();
  if (IsAutoQuestOrTutorial) {
    HideMainUI(true, true, true);
    if (Go_PetUI) Go_PetUI->SetActive(false);
  } else {
    if (eventIconSpawner) eventIconSpawner->SetIcons();
    OpenMainUI();
    if (TopInfoBar* bar = TopInfoBar::Instance()) {
      bar->SetLayer(LobbyLayer);
      bar->OpenDefault();
    }
    if (camera) camera->SetStartPosition();
    // Read after OpenMainUI, which may have started a tutorial; popups and the story note must not
    // open over it.
    const QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
    const bool tutorialRan = overlay && overlay->DoingTutorial;
    const int stage = UserManager::CurStageIndex();
    // Stage index 5 online gets the automatic popups, and the note only if SetOpenStory is set.
    // Stage index 1 gets no popups, but the note opens if a quest can be played.
    if (!tutorialRan && stage > 1 && BackendManager::IsConnectedInternet()) StartCoroutine(AutoPopupSequence());
    if (!tutorialRan && (StaticSetting::SetOpenStory || stage == 1) && UserCV::VaildToPlayQuest(*UserManager::user))
      if (QuestLoadUIManager* runner = QuestLoadUIManager::Instance()) runner->OpenNote();
  }
  if (camera) camera->IsBlockInput = false;
  if (Go_TitleUI) Go_TitleUI->SetActive(false);
  SetTycoonAlert(true);
  SetCaptureAlert();
  SetMissionAlert();
  SetRouletteAlert();
  SetTreatDispenserAlert();
  if (QuillbitEventManager* events = QuillbitEventManager::Instance()) events->DownLoadValues();
}
