// The pause hook: `ExternalManager::SetLocalAlarms` withdraws the pending reminders and schedules
// the six again for a late-game profile (160 quests, tutorial 46, an automatic quest running, 40
// pets that have all finished their cares, so every pet's cycle is read). The system gives an app
// little time on pause: the target is a median of at most 200 microseconds per pause.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/TimedRuns.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/TestDefaults.h"
#include "pets/PetManager.h"
#include "platform/ExternalManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "sdk/notification/LocalNotifications.h"
#include "shell/Localization.h"

namespace {

void BM_PauseSchedulesAlarms(benchmark::State& state) {
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  UserManager::Load();
  User& user = *UserManager::user;
  for (int i = 0; i < 160; ++i) user.ClearedQuestList.push_back(i);
  user.ClearedTutorialList.push_back(46);
  user.autoStartQuest = AutoStartedQuest(165, engine::DeviceClock::Now().AddSeconds(-600), 7200);
  user.petActionCurrency = 2;
  user.petActionCurrencyLastChargingTime = engine::DeviceClock::Now().AddSeconds(-300);
  UserManager::SetReceiveAlarm(true);
  PetManager::Pets.clear();
  for (int i = 0; i < 40; ++i) {
    Pet* pet = PetManager::Create(i % 39, false);
    pet->IsCompleteEatGame = pet->IsCompleteWashGame = pet->IsCompletePlayGame = pet->IsCompleteStrokeGame = true;
    pet->ActCompleteTime = engine::DeviceClock::Now().AddSeconds(-60.0 * i);
  }
  auto* bridge = engine::GameObject::Create("ExternalManager")->AddComponent<ExternalManager>();
  Localization::Get("LocalAlarm7DayTitle");  // the language table is read once, at start-up

  RunTimed(state, [bridge] { bridge->SetLocalAlarms(); });
  state.counters["scheduled"] = static_cast<double>(sdk::LocalNotifications::Pending().size());
  eng.reset();
  UserManager::user.reset();
  PetManager::Pets.clear();
  sdk::LocalNotifications::ResetForTests();
}
BENCHMARK(BM_PauseSchedulesAlarms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
