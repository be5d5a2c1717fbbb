// Backend client over the in-process service: a 20 KB private row written and read back, and
// 10,000 asynchronous answers delivered by one Poll().
#include <benchmark/benchmark.h>

#include <string>

#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/InProcessTransport.h"

namespace {

struct Setup {
  sdk::BackendService service{sdk::BackendServiceOptions{{}, 1000}};
  sdk::InProcessTransport transport{service};
  sdk::BackendClient client{transport};
  std::string rowId;

  Setup() {
    client.Initialize();
    client.CustomSignUp("bench-device", "bench-password");
  }
};

std::string SaveText() {
  std::string text = "{\"list\":[";
  while (text.size() < 20 * 1024) text += "{\"i\":12,\"s\":3},";
  return text + "{\"i\":13,\"s\":0}]}";
}

// One cloud-save step as the game makes it: update the row by its id, poll, read the row back.
void BM_PrivateRowWriteAndReadBack(benchmark::State& state) {
  Setup setup;
  const std::string save = SaveText();
  setup.client.Insert("User", {{"val", save}}, [&](const sdk::BackendResult& r) { setup.rowId = r.inDate; });
  setup.client.Poll();
  for (auto _ : state) {
    bool done = false;
    setup.client.Update("User", setup.rowId, {{"val", save}}, [&](const sdk::BackendResult&) { done = true; });
    setup.client.Poll();
    const sdk::BackendResult rows = setup.client.GetMyData("User", 1);
    benchmark::DoNotOptimize(rows);
    if (!done || rows.body["rows"].empty()) state.SkipWithError("the round trip failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * static_cast<std::int64_t>(save.size()));
}
BENCHMARK(BM_PrivateRowWriteAndReadBack)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Delivering 10,000 completed answers: the Poll() alone.
void BM_PollDelivers10000Answers(benchmark::State& state) {
  Setup setup;
  int answered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 10000; ++i) setup.client.GetChartList([&](const sdk::BackendResult&) { ++answered; });
    state.ResumeTiming();
    setup.client.Poll();
  }
  benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_PollDelivers10000Answers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same 10,000 calls issued and answered, the service's work included.
void BM_Issue10000AsyncCallsAndPoll(benchmark::State& state) {
  Setup setup;
  int answered = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) setup.client.GetMyData("User", 1, [&](const sdk::BackendResult&) { ++answered; });
    setup.client.Poll();
  }
  benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_Issue10000AsyncCallsAndPoll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
