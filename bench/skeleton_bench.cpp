// One frame of 500 skeletons each looping a clip with named events and a marker, with listeners on
// the events and completions: the skeleton step alone, and the whole engine frame around it.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace {

// The clip lasts 0.5 s, or 30 steps of 1/60 s, and both event times lie inside it, so each loop
// passes both. This must stay valid JSON, because MakeSkeletons dereferences the parse result
// directly.
constexpr const char* kModel = R"({
  "bones": [{"name": "Tf_headFront", "position": [0, 120]}],
  "slots": [{"name": "body", "attachment": "body"}],
  "skins": {"default": {"body": ["body"]}},
  "animations": {
    "idle": {"duration": 0.5, "events": [{"name": "blink", "time": 0.1}, {"name": "step", "time": 0.3}],
             "markers": {"Tf_End": [{"time": 0, "position": [0, 0]}, {"time": 0.5, "position": [10, 5]}]}}
  }
})";

// A running total shared by all listeners and never reset; it only gives the callbacks an effect.
int g_events = 0;

void MakeSkeletons(int count) {
  auto data = engine::SkeletonData::Parse("Bench", *engine::json::Parse(kModel));
  for (int i = 0; i < count; ++i) {
    auto* skeleton = engine::GameObject::Create("S")->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(data);
    auto entry = skeleton->state().SetAnimation(0, "idle", true);
    // With 500 skeletons the start times run from 0 to 0.499 s, just short of one full loop;
    // skeleton 100 starts at 0.1 s, where "blink" lies.
    entry->SetTrackTime(0.001f * static_cast<float>(i));  // spread the events over the frames
    skeleton->state().UserEvent.Add([](engine::TrackEntry&, const engine::SkeletonEvent&) { ++g_events; });
    skeleton->state().Complete.Add([](engine::TrackEntry&) { ++g_events; });
  }
}

void BM_SkeletonStep(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  auto eng = std::make_unique<engine::Engine>();
  MakeSkeletons(static_cast<int>(state.range(0)));
  eng->StepFrame(1.0f / 60.0f);
  auto& system = engine::SkeletonSystem::Current();
  // Read after the skeletons are built and one frame has run, so setup allocations stay out of the
  // per-step figure.
  const long long before = g_allocations.load();
  // Steps the system directly, bypassing StepFrame, so other per-frame engine work is not timed.
  for (auto _ : state) system.Step(1.0f / 60.0f, 1.0f / 60.0f);
  state.counters["allocs_per_step"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(g_events);
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_SkeletonStep)->Arg(500)->Unit(benchmark::kMicrosecond);

// Uses the same count and time step as BM_SkeletonStep, so the gap between the two results shows
// what the rest of the frame costs.
void BM_FrameWithSkeletons(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  auto eng = std::make_unique<engine::Engine>();
  MakeSkeletons(static_cast<int>(state.range(0)));
  eng->StepFrame(1.0f / 60.0f);
  for (auto _ : state) eng->StepFrame(1.0f / 60.0f);
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_FrameWithSkeletons)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
