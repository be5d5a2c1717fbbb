// One frame of 1,000 running tweens (moves, scales, punches and float values, a tenth of them in
// sequences): the tween step alone, and the whole engine frame around it.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// The float tweens write here, and DoNotOptimize reads it after the timed loop in BM_TweenStep,
// which keeps the value in use.
float g_sink = 0;

void MakeTweens(int count) {
  for (int i = 0; i < count; ++i) {
    auto* tf = engine::GameObject::Create("T")->transform();
    // At 1/60 s a step, 1e6 seconds last 60 million steps, so the load stays the same from the
    // first iteration to the last.
    const float long_ = 1e6f;  // they keep running for the whole benchmark
    switch (i % 5) {
      case 0:
        engine::Tweens::LocalMove(tf, {100, 50, 0}, long_)->SetEase(engine::Ease::OutCubic);
        break;
      case 1:
        engine::Tweens::Scale(tf, 2.0f, long_)->SetEase(engine::Ease::OutBack);
        break;
      case 2:
        engine::Tweens::PunchScale(tf, {0.1f, 0.1f, 0.1f}, long_, 2, 1)->SetEase(engine::Ease::OutElastic);
        break;
      case 3:
        // This tween works through two lambdas and names no transform itself, so SetTarget is what
        // links it to tf.
        engine::Tweens::To([] { return 0.0f; }, [](float v) { g_sink = v; }, 1, long_)->SetTarget(tf);
        break;
      case 4: {
        auto sequence = engine::Tweens::MakeSequence();
        sequence->Append(engine::Tweens::LocalMoveY(tf, 5, long_)).Join(engine::Tweens::Scale(tf, 0.5f, long_));
        ++i;  // the sequence holds two tweens
        break;
      }
    }
  }
}

void BM_TweenStep(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  // The engine has to exist before MakeTweens creates objects and before TweenManager::Current()
  // is asked for.
  auto eng = std::make_unique<engine::Engine>();
  MakeTweens(static_cast<int>(state.range(0)));
  // One untimed frame takes the first-frame work out of both the timing and the allocation count,
  // whose baseline is read after it.
  eng->StepFrame(1.0f / 60.0f);
  auto& manager = engine::TweenManager::Current();
  const long long before = g_allocations.load();
  for (auto _ : state) manager.Step(1.0f / 60.0f, 1.0f / 60.0f);
  // The count is averaged over the iterations: 3,000 allocations in 1,000 steps would show as 3.
  state.counters["allocs_per_step"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(g_sink);
  // The engine is destroyed while the silent sink is still set, so its teardown logs nothing to
  // the console.
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The setup matches BM_TweenStep, so the gap between the two times is roughly what the rest of the
// frame costs.
void BM_FrameWithTweens(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  auto eng = std::make_unique<engine::Engine>();
  MakeTweens(static_cast<int>(state.range(0)));
  eng->StepFrame(1.0f / 60.0f);
  for (auto _ : state) eng->StepFrame(1.0f / 60.0f);
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
