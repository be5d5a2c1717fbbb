/*
 * Builds the loading scene and runs the start-up through it. BuildScene finds or makes the
 * long-lived managers, then wires the bar, texts and logo into a LoadingManager, whose Start
 * launches LoadingRoutine. That coroutine takes the bar, the backend wait, the local saves, the
 * services, the notice and the scene change in a fixed order. Callbacks from the social SDK, the
 * backend and the notice arrive on their own time and meet the coroutine through flags that it
 * polls.
 */
#include "shop/QuillbitEventManager.h"
#include "shell/LoadingManager.h"

#include <optional>

#include "backend/BackendChatManager.h"
#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "house/TopInfoBar.h"
#include "house/TycoonGameInduceEffect.h"
#include "pets/PetActionEnergyTimer.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppsFlyerObject.h"
#include "platform/ExternalManager.h"
#include "platform/KRVMManager.h"
#include "platform/OlvaroCrashReporter.h"
#include "profile/UserManager.h"
#include "sdk/social/SocialSdk.h"
#include "shell/FlatSceneCamera.h"
#include "shell/LoadingTipText.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shell/Utilities.h"
#include "shop/AdvertiseManager.h"
#include "shop/InAppPurchaseService.h"
#include "shop/EnergyTimer.h"
#include "shop/TreatDispenserTimer.h"
#include "story/AchievementManager.h"
#include "story/DictionaryManager.h"
#include "story/QuillbitTutorialManager.h"

namespace {

// A long-lived manager: the one that exists (a pass after a soft restart or a replayed loading
// scene finds it), else a new one under the persistent root, so the soft restart drops it.
template <typename T>
T* FindOrMake(const char* name) {
  if (T* existing = engine::FindObjectOfType<T>(true)) return existing;
  ResolutionController* controller = ResolutionController::Instance();
  auto* object = engine::GameObject::Create(name, controller ? controller->transform() : nullptr);
  // With no controller to hang it under, the object needs its own mark to outlast the change of
  // scene.
  if (!controller) engine::DontDestroyOnLoad(object);
  return object->AddComponent<T>();
}

// The tutorial overlay from its template, kept like the other long-lived managers.
void MakeTutorialOverlay() {
  if (engine::FindObjectOfType<QuillbitTutorialManager>(true)) return;
  ResolutionController* controller = ResolutionController::Instance();
  auto* overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(
      QuillbitTutorialManager::TemplatePath, controller ? controller->transform() : nullptr);
  if (overlay && !controller) engine::DontDestroyOnLoad(overlay->gameObject());
}

}  // namespace

void LoadingManager::Start() {
  // BuildScene makes the logo without a parent, so it can be kept when the scene changes while the
  // bar and texts under the manager go.
  if (Go_Logo) engine::DontDestroyOnLoad(Go_Logo);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->GA_DesignEvent("Loading:LoadStart");
  StartCoroutine(LoadingRoutine());
}

// Takes a fraction and shows it as a whole percentage: 0.456 becomes "46%". The bar and the text
// are each optional.
void LoadingManager::SetProgress(float value) {
  if (PgBar) PgBar->SetValue(value);
  if (Text_Percent) Text_Percent->SetText(std::to_string(Utilities::RoundToInt(value * 100)) + "%");
}

// Adds length to the bar's present value, linearly over the given seconds. The second call in
// LoadingRoutine starts at 0.3, so after 0.15 of its 0.3 seconds the bar stands at 0.45.
engine::Routine LoadingManager::Stretch(float length, float seconds) {
  // The bar only moves with time, so even a fast start shows each stretch for its full length.
  const float from = PgBar ? PgBar->value() : 0;
  const float to = from + length;
  const double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < seconds && (!PgBar || PgBar->value() < to);
       co_await engine::NextFrame())
    SetProgress(from + static_cast<float>(elapsed / seconds) * length);
  // The loop's last frame falls short of the end, so the exact value is set here; the next stretch
  // reads it back as its start.
  SetProgress(to);
}

engine::Routine LoadingManager::LoadingRoutine() {
  const double begin = engine::Time::time();
  if (TipText) TipText->Initialize();
  co_await Stretch(0.3f, 0.3f);

  // The flag may be set before this call returns, when there is no backend manager, or later by a
  // callback. Polling the flag covers both.
  InitToServer();
  while (!IsWaitCompleteToServer) co_await engine::Seconds(ServerPollSeconds);

  // Local data is loaded before StartServices, so the timers and the currency bar are initialized
  // after the saves have been read.
  LoadLocalData();
  co_await Stretch(0.3f, 0.3f);
  StartServices();
  co_await Stretch(0.4f, 0.4f);

  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    analytics->GA_DesignEvent("Loading:LoadComplete");
    // Covers the three stretches, the backend wait and the loads, but not the notice or the scene
    // load that follow.
    analytics->GA_DesignEvent("Loading:LoadTime", static_cast<float>(engine::Time::time() - begin));
  }

  if (engine::Prefs::GetInt("firstAppOpen", 0) <= 0) {
    engine::Prefs::SetInt("firstAppOpen", 1);  // the first run shows no notice
  } else if (KRVMManager* promotion = KRVMManager::Instance(); promotion && !StaticSetting::IsOpenAnnouncement) {
    // Set before the notice is shown, so another pass of this routine that finds the flag still
    // set goes straight to the scene load.
    StaticSetting::IsOpenAnnouncement = true;
    Step("KRVMManager.ShowInterstitial");
    // The callback holds a Ref, not a bare this, because the manager may be gone by the time the
    // notice closes; get() then gives null and the callback does nothing.
    engine::Ref<LoadingManager> self(this);
    promotion->ShowInterstitial("Announcement - default", [self] {
      if (LoadingManager* manager = self.get()) manager->announcementDone_ = true;
    });
    co_await engine::Until([this] { return announcementDone_; });
  }

  auto operation = engine::SceneManager::LoadSceneAsync(3);
  // Holds the loaded scene back, so that the loop below decides when it takes over.
  operation->allowSceneActivation = false;
  // Empty until progress first reaches 0.9, then fixed at that moment. If that is at 12.0 s,
  // activation is allowed on the first frame at or after 12.5 s.
  std::optional<double> readyAt;
  while (!operation->isDone()) {
    if (!readyAt && operation->progress() >= 0.9f) readyAt = engine::Time::time();
    if (readyAt && engine::Time::time() - *readyAt >= ActivationDelaySeconds) operation->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
}

// Leads to StartBackend by one of two ways: at once when the SDK is already up, as on a later
// pass, or through InitCallback. The early return keeps the backend from being started twice.
void LoadingManager::InitToServer() {
  if (!sdk::SocialSdk::IsInitialized()) {
    engine::Ref<LoadingManager> self(this);
    sdk::SocialSdk::Init([self] {
      if (LoadingManager* manager = self.get()) manager->InitCallback();
    });
    return;
  }
  sdk::SocialSdk::ActivateApp();
  StartBackend();
}

// A failed SDK start is only logged. StartBackend must run in either case, because nothing else
// leads to the flag that LoadingRoutine waits for.
void LoadingManager::InitCallback() {
  if (sdk::SocialSdk::IsInitialized())
    sdk::SocialSdk::ActivateApp();
  else
    engine::Log::Info("Failed to Initialize the Facebook SDK");
  StartBackend();
}

void LoadingManager::StartBackend() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) {
    // No backend manager: an offline start on local data, never a wait without end.
    IsWaitCompleteToServer = true;
    return;
  }
  Step("BackendManager.Initialize");
  engine::Ref<LoadingManager> self(this);
  backend->Initialize([self] {
    if (LoadingManager* manager = self.get()) manager->IsWaitCompleteToServer = true;
  });
}

// The user, pet and dictionary saves are read first; the section, upgrade, story and achievement
// passes come after them. Each Step is logged before its call, so if a call does not return, the
// last entry in stepLog names it.
void LoadingManager::LoadLocalData() {
  Step("UserManager.Load");
  UserManager::Load();
  Step("PetManager.Load");
  PetManager::Load("");
  Step("DictionaryManager.Load");
  DictionaryManager::Load("");
  Step("UserManager.CreateSectionInformations");
  UserManager::CreateSectionInformations();
  Step("UserManager.CheckTycoonUpgradeData");
  UserManager::CheckTycoonUpgradeData();
  Step("UserManager.CheckStoryIntegrity");
  UserManager::CheckStoryIntegrity();
  if (AchievementManager* achievements = AchievementManager::Instance()) {
    Step("AchievementManager.CheckAllAchievements");
    achievements->CheckAllAchievements();
  }
}

// Each service is optional: a missing instance is skipped and leaves no entry in stepLog.
void LoadingManager::StartServices() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    Step("AnalyticsManager.StartFirebase");
    analytics->StartFirebase();
  }
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    Step("TopInfoBar.Initialize");
    bar->Initialize();
  }
  if (EnergyTimer* timer = EnergyTimer::Instance()) {
    Step("EnergyTimer.Initialize");
    timer->Initialize();
  }
  if (PetActionEnergyTimer* timer = PetActionEnergyTimer::Instance()) {
    Step("PetActionEnergyTimer.Initialize");
    timer->Initialize();
  }
  if (TreatDispenserTimer* timer = TreatDispenserTimer::Instance()) {
    Step("TreatDispenserTimer.Initialize");
    timer->Initialize();
  }
  if (BackendManager* backend = BackendManager::Instance()) {
    Step("BackendManager.SetMyInformation");
    backend->SetMyInformation();
  }
}

void LoadingManager::BuildScene() {
  BackendManager::FindOrCreate();
  FindOrMake<BackendChatManager>("BackendChatManager");
  FindOrMake<TopInfoBar>("TopInfoBar");
  // This one has its own Create instead of going through FindOrMake, so the check for an existing
  // object is repeated here.
  if (!engine::FindObjectOfType<TycoonGameInduceEffect>(true)) {
    ResolutionController* controller = ResolutionController::Instance();
    TycoonGameInduceEffect::Create(controller ? controller->transform() : nullptr);
  }
  FindOrMake<EnergyTimer>("EnergyTimer");
  FindOrMake<PetActionEnergyTimer>("PetActionEnergyTimer");
  FindOrMake<TreatDispenserTimer>("TreatDispenserTimer");
  FindOrMake<AnalyticsManager>("AnalyticsManager");
  FindOrMake<AppsFlyerObject>("AppsFlyerObject");
  FindOrMake<ExternalManager>("ExternalManager");
  FindOrMake<KRVMManager>("KRVMManager");
  FindOrMake<OlvaroCrashReporter>("OlvaroCrashReporter");
  FindOrMake<AdvertiseManager>("AdvertiseManager");
  FindOrMake<InAppPurchaseService>("InAppPurchaseService");
  FindOrMake<AchievementManager>("AchievementManager");
  FindOrMake<QuillbitEventManager>("QuillbitEventManager");
  MakeTutorialOverlay();

  FlatSceneCamera::Create();

  // The tip's Start (which hides it) runs before the manager's, which shows the first tip.
  auto* root = engine::GameObject::Create("LoadingManager");
  auto* logo = engine::GameObject::Create("Go_Logo");
  logo->SetTag("Title");
  logo->AddComponent<engine::ui::PackedSprite>("title_logo", engine::Vec2{640, 320});
  auto* bar = engine::GameObject::Create("PgBar", root->transform());
  bar->transform()->SetLocalPosition({0, -250, 0});
  auto* progress = bar->AddComponent<engine::ui::ProgressBar>();
  auto* percent = engine::GameObject::Create("Text_Percent", root->transform());
  percent->transform()->SetLocalPosition({0, -250, -1});
  auto* percentText = percent->AddComponent<engine::TextMesh>();
  auto* tip = engine::GameObject::Create("TipText", root->transform());
  tip->transform()->SetLocalPosition({0, -310, 0});
  auto* tipText = tip->AddComponent<LoadingTipText>();
  tipText->Text_Tip = engine::GameObject::Create("Text_Tip", tip->transform())->AddComponent<engine::TextMesh>();
  // The references are filled in after AddComponent, so this relies on Start running later: Start
  // reads the logo, and the routine it launches uses the other three.
  auto* manager = root->AddComponent<LoadingManager>();
  manager->Go_Logo = logo;
  manager->PgBar = progress;
  manager->Text_Percent = percentText;
  manager->TipText = tipText;
}
