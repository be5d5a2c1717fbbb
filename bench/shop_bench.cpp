// The store opened through the factory, its five pages shown (short and full jewel pages, the
// boosters, short and full candy pages) without fades, closed, and the frame that removes it. The
// product information is already cached, as after the start-up's one query.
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
#include "shop/InAppPurchaseService.h"
#include "shop/Popup_Store.h"

namespace {

void BM_StoreOpenAllPages(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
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

}  // namespace

BENCHMARK_MAIN();
