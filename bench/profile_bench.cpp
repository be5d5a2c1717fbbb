// The local save of a late-game profile: `UserManager::Save(false)` rewrites the five keys (JSON of
// the whole profile, pets and dictionary, a digest per key) in one durable commit. Each save is
// timed on its own and the median and 99th percentile are reported; the target is a median of at
// most 500 microseconds.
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

void BM_UserManagerSave(benchmark::State& state) {
  BenchFolder folder;
  if (!engine::Prefs::Open(folder.File("prefs.db"))) {
    state.SkipWithError("could not open the store");
    return;
  }
  bench::MakeLateGameProfile();
  UserManager::Save(false);
  RunTimed(state, [] {
    ++UserManager::user->upgradeCurrency;  // a new profile every time
    UserManager::Save(false);
  });
  state.counters["user1_bytes"] = static_cast<double>(engine::Prefs::GetString("User1").size());
  UserManager::user.reset();
  engine::Prefs::UseMemory();
}
BENCHMARK(BM_UserManagerSave)->Unit(benchmark::kMicrosecond);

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
