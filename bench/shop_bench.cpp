// The store opened through the factory, its five pages shown (short and full jewel pages, the
// boosters, short and full candy pages) without fades, closed, and the frame that removes it. The
// product information is already cached, as after the start-up's one query.
//
// The roulette's frames: spins paid at once by the ads stand-in, one after another, each frame of
// 1/30 s through turning, slowing, flashing and paying.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TestDefaults.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "sdk/purchase/BillingService.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shop/AdvertiseManager.h"
#include "shop/InAppPurchaseService.h"
#include "shop/Popup_Store.h"
#include "shop/QuillbitRoulette.h"
#include "backend/BackendManager.h"

namespace {

// A quiet engine whose scene holds only the camera, the back-key manager and the currency bar.
std::unique_ptr<engine::Engine> BareScene() {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
  return eng;
}

void BM_StoreOpenAllPages(benchmark::State& state) {
  auto eng = BareScene();
  auto* service = engine::GameObject::Create("InAppPurchaseService")->AddComponent<InAppPurchaseService>();
  Localization::Instance();
  PetManager::Pets.clear();
  UserManager::Load();
  // Connection, product query and restore answered before the runs.
  for (int round = 0; round < 6; ++round) {
    sdk::purchase::BillingService::Get().Flush();
    eng->StepFrame(1.0f / 60.0f);
  }
  bool cached = false;
  service->Products([&cached](const InAppProductAnswer& answer) { cached = answer.products.has_value(); });
  if (!cached) state.SkipWithError("the product information is not cached");

  for (auto _ : state) {
    PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_lobby", PopupAdministrator::NoPopupLayer);
    Popup_Store* store = engine::FindObjectOfType<Popup_Store>();
    if (!store) {
      state.SkipWithError("no store");
      break;
    }
    // Opening starts its own fading change; stopped here, so that each page is shown at once.
    store->StopAllCoroutines();
    store->IsEffecting = false;
    store->Refresh(StoreType::Cash, true, false);
    store->Refresh(StoreType::Cash, false, false);
    store->Refresh(StoreType::Item, true, false);
    store->Refresh(StoreType::Candy, true, false);
    store->Refresh(StoreType::Candy, false, false);
    store->Exit();
    eng->StepFrame(1.0f / 60.0f);
  }
  if (engine::FindObjectOfType<Popup_Store>()) state.SkipWithError("a store stayed open");
  UserManager::user.reset();
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_StoreOpenAllPages)->Unit(benchmark::kMicrosecond);

void BM_RouletteSpinFrame(benchmark::State& state) {
  auto eng = BareScene();
  Localization::Instance();
  PetManager::Pets.clear();
  UserManager::Load();
  constexpr float kFrame = 1.0f / 30.0f;
  // Videos load and show without waiting, so each spin is paid at once.
  sdk::ads::RewardedVideoService& videos = sdk::ads::RewardedVideoService::Get();
  videos.Reset();
  engine::GameObject::Create("AdvertiseManager")->AddComponent<AdvertiseManager>();
  // The first video loads.
  for (int round = 0; round < 4; ++round) {
    videos.Flush();
    eng->StepFrame(kFrame);
  }
  engine::GameObject* object = PopupAdministrator::CreateQuillbitRoulette({0, 0, -900});
  auto* wheel = object ? object->GetComponent<QuillbitRoulette>() : nullptr;
  if (!wheel) {
    state.SkipWithError("no roulette");
    return;
  }
  long spins = 0;
  bool paying = false;
  for (auto _ : state) {
    if (!wheel->isWheeling && !wheel->isReceiveEffecting) {
      if (paying) {
        paying = false;
        ++spins;
        // Past the two-hour wait at once, and the reward reveal put away.
        UserManager::user->rouletteLastPlayedTime =
            BackendManager::DateTimeNow().AddSeconds(-UserCV::RouletteWaitSeconds - 1);
        for (Effect_GetReward* reveal : engine::FindObjectsOfType<Effect_GetReward>())
          engine::Destroy(reveal->gameObject());
      }
      wheel->DoRoulette();
      videos.Flush();
    }
    if (wheel->isWheeling) paying = true;
    eng->StepFrame(kFrame);
  }
  if (spins == 0 && state.iterations() > 2000) state.SkipWithError("no spin was paid");
  state.counters["spins"] = static_cast<double>(spins);
  UserManager::user.reset();
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_RouletteSpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
