// Frame cost of the engine core: live objects with an Update hook and a routine on game time,
// and the cost of starting and finishing many short routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

struct Busy : engine::Component {
  int updates = 0;
  double wait = 0.5;
  void Update() override { ++updates; }
  engine::Routine Loop() {
    for (;;) co_await engine::Seconds(wait);
  }
};

void BM_FrameWithObjects(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  auto eng = std::make_unique<engine::Engine>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* busy = engine::GameObject::Create("Busy")->AddComponent<Busy>();
    busy->wait = 0.25 + 0.001 * (i % 500);  // spread the wake-ups over many frames
    busy->StartCoroutine(busy->Loop());
  }
  eng->StepFrame(0);
  for (auto _ : state) eng->StepFrame(1.0f / 60.0f);
  state.SetComplexityN(count);
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

struct Starter : engine::Component {
  engine::Routine Short() { co_await engine::NextFrame(); }
};

void BM_StartAndFinishRoutines(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  auto eng = std::make_unique<engine::Engine>();
  auto* starter = engine::GameObject::Create("Starter")->AddComponent<Starter>();
  eng->StepFrame(0);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) starter->StartCoroutine(starter->Short());
    eng->StepFrame(1.0f / 60.0f);  // every one of them resumes and ends
  }
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_StartAndFinishRoutines)->Unit(benchmark::kMillisecond);

}  // namespace

// Finding the one component of a type in a scene of 5,000 objects with three components each (the
// top bar and the managers ask this every frame); the target is at most 1 microsecond a lookup.
struct Filler : engine::Component {};
struct FillerB : engine::Component {};
struct Wanted : engine::Component {};

void BM_FindObjectOfType(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  auto eng = std::make_unique<engine::Engine>();
  for (int i = 0; i < 5000; ++i) {
    auto* object = engine::GameObject::Create("Object");
    object->AddComponent<Filler>();
    object->AddComponent<FillerB>();
    if (i == 4000) object->AddComponent<Wanted>();
  }
  eng->StepFrame(0);
  for (auto _ : state) benchmark::DoNotOptimize(engine::FindObjectOfType<Wanted>());
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_FindObjectOfType)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
