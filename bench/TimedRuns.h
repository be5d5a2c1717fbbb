#pragma once
// Times each iteration of a benchmark on its own and reports the median and 99th percentile, for
// targets that are set on the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <typename Body>
void RunTimed(benchmark::State& state, Body body) {
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  }
}
