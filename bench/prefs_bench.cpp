// Stored settings: a durable write of a 20 KB string (the save blobs are about that size) and
// reads from the cache. Besides the mean, each write is timed on its own and the median and
// 99th percentile are reported, since the target is a median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/Prefs.h"

namespace {

bool OpenStore(benchmark::State& state, const BenchFolder& folder) {
  if (engine::Prefs::Open(folder.File("prefs.db"))) return true;
  state.SkipWithError("could not open the store");
  return false;
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_PrefsSetString20KB(benchmark::State& state) {
  BenchFolder folder;
  if (!OpenStore(state, folder)) return;
  std::string value(20 * 1024, 'x');
  std::vector<double> micros;
  micros.reserve(1 << 16);
  std::size_t n = 0;
  for (auto _ : state) {
    value[n++ % value.size()] ^= 1;  // a new value every time
    const auto start = std::chrono::steady_clock::now();
    engine::Prefs::SetString("User1", value);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(value.size()));
  engine::Prefs::UseMemory();
}
BENCHMARK(BM_PrefsSetString20KB)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetString20KB(benchmark::State& state) {
  BenchFolder folder;
  if (!OpenStore(state, folder)) return;
  engine::Prefs::SetString("User1", std::string(20 * 1024, 'x'));
  for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetString("User1"));
  engine::Prefs::UseMemory();
}
BENCHMARK(BM_PrefsGetString20KB)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetInt(benchmark::State& state) {
  BenchFolder folder;
  if (!OpenStore(state, folder)) return;
  int n = 0;
  for (auto _ : state) engine::Prefs::SetInt("Counter", ++n);
  engine::Prefs::UseMemory();
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
