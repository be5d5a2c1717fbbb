// The local save of a late-game profile: `UserManager::Save(false)` writes the five keys (JSON of the
// profile, pets and dictionary, a digest per key) in one durable commit, each only when its text
// changed. Each save is timed on its own and the median and 99th percentile are reported; the
// targets are a median of at most 150 microseconds for one changed currency and 400 for every key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/LateGameProfile.h"
#include "bench/TimedRuns.h"
#include "engine/Prefs.h"
#include "profile/UserManager.h"

namespace {

// The late-game profile saved once into a store file in `folder`; false (the run skipped) when the
// store cannot be opened.
bool StartDurableLateGame(benchmark::State& state, BenchFolder& folder) {
  if (!engine::Prefs::Open(folder.File("prefs.db"))) {
    state.SkipWithError("could not open the store");
    return false;
  }
  bench::MakeLateGameProfile();
  UserManager::Save(false);
  return true;
}

void BM_UserManagerSave(benchmark::State& state) {
  BenchFolder folder;
  if (!StartDurableLateGame(state, folder)) return;
  RunTimed(state, [] {
    ++UserManager::user->upgradeCurrency;  // a new profile every time
    UserManager::Save(false);
  });
  state.counters["user1_bytes"] = static_cast<double>(engine::Prefs::GetString("User1").size());
  UserManager::user.reset();
  engine::Prefs::UseMemory();
}
BENCHMARK(BM_UserManagerSave)->Unit(benchmark::kMicrosecond);

// A save after a change to every key: currencies (User1), a pet's care (User2), a dictionary entry
// looked at (User3), a stage played (User4) and a skin bought (User5). Target: at most 400 us.
void BM_UserManagerSaveEveryKey(benchmark::State& state) {
  BenchFolder folder;
  if (!StartDurableLateGame(state, folder)) return;
  int turn = 0;
  RunTimed(state, [&turn] {
    ++turn;
    User& user = *UserManager::user;
    ++user.upgradeCurrency;
    PetManager::Pets[0]->CurrentActType = turn % 2;
    DictionaryManager::dictionaryList[0].IsConfirm = turn % 2 == 0;
    user.PlayedStageInfo.back().SubStageIndex = turn % 3;
    user.FurnitureSkins[0].equip = turn % 2 == 0;
    UserManager::Save(false);
  });
  UserManager::user.reset();
  engine::Prefs::UseMemory();
}
BENCHMARK(BM_UserManagerSaveEveryKey)->Unit(benchmark::kMicrosecond);

// The same save without the store's file: what the encoding and digests cost alone.
void BM_SaveInMemory(benchmark::State& state) {
  engine::Prefs::UseMemory();
  bench::MakeLateGameProfile();
  for (auto _ : state) {
    ++UserManager::user->upgradeCurrency;
    UserManager::Save(false);
  }
  UserManager::user.reset();
}
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMicrosecond);

void BM_ProfileJson(benchmark::State& state) {
  engine::Prefs::UseMemory();
  bench::MakeLateGameProfile();
  for (auto _ : state) benchmark::DoNotOptimize(UserManager::user->ProfileJson());
  UserManager::user.reset();
}
BENCHMARK(BM_ProfileJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
