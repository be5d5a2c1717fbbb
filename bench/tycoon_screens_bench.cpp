// The tycoon progression screens at play speed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/TycoonBenchStage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "shell/PopupAdministrator.h"
#include "shell/TextCounter.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

constexpr float kResultFrame = 1.0f / 60.0f;
constexpr int kResultBase = 1240;
constexpr int kResultCombo = 360;

// Stage 21-3 of the cooking chapter: a clear of its sub-stage 2 pays jewels, and reward index 1 a key.
std::string ResultStageText() {
  return "21|3|1|0|60|0|100|0|0~1_0_0_20_0-1~3|0|0|1+" +
         std::string(static_cast<std::size_t>(TycoonCV::GetTycoonObjectCount(TycoonGameType::CookGame)), '0');
}

// A result opened as the stage's end opens it, stepped until its jewels fly and its count is due.
TycoonGameResult* OpenCountingResult(engine::Engine& eng) {
  PopupAdministrator::CreateTycoonGameResult(false, 1, false, true, TycoonGameMode::ScoreMode, false, 100, kResultBase,
                                             kResultCombo, 40);
  auto* result = engine::FindObjectOfType<TycoonGameResult>();
  for (int frame = 0; frame < 27; ++frame) eng.StepFrame(kResultFrame);
  return result;
}

bool CountEnded(const TycoonGameResult* result) {
  return result->Text_UpgradeCurrency->GetText() == engine::FormatGroupedForDevice(kResultBase + kResultCombo);
}

// One engine frame of the result over the cooking scene while it counts the gold, pops the combo
// bonus and flies the jewels; a new result is opened, untimed, when the count has ended.
void BM_ResultCountingFrame(benchmark::State& state) {
  std::unique_ptr<engine::Engine> eng;
  const std::string stage = ResultStageText();
  if (!EnterCookingStage(eng, stage.c_str(), {0, 1}, "", {50})) {
    state.SkipWithError("the cooking stage did not set up");
    return;
  }
  TycoonGameResult* result = OpenCountingResult(*eng);
  if (!result || !result->Text_UpgradeCurrency) {
    state.SkipWithError("no result screen");
    return;
  }
  int opened = 1;
  for (auto _ : state) {
    eng->StepFrame(kResultFrame);
    if (CountEnded(result)) {
      ++opened;
      state.PauseTiming();
      engine::Destroy(result->gameObject());
      eng->StepFrame(kResultFrame);
      result = OpenCountingResult(*eng);
      state.ResumeTiming();
    }
  }
  state.counters["results"] = opened;
}
BENCHMARK(BM_ResultCountingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
