// The tycoon progression screens at play speed. Opening the start screen with its stage list: the
// factory's screen for a stage of the second section, whose list reads up to three stage records per
// stage from the shipped files and builds a link back, twenty stage entries and the box; the frame
// that starts it, and closing it. The result over the cooking scene: one frame while it counts the
// gold, pops the combo bonus and flies the jewels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/TycoonBenchStage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TestDefaults.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/TextCounter.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon_screens/StageListContainerType.h"
#include "tycoon_screens/TycoonGameListItemContainer.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"

namespace {

// Stages 1 to 40 played with one or two medals; the second section's box is the player's next.
void SecondSectionPlayer() {
  UserManager::Load();
  User& user = *UserManager::user;
  user.PlayedStageInfo.clear();
  for (int stage = 0; stage < 40; ++stage) user.PlayedStageInfo.emplace_back(stage, 1 + stage % 2);
  user.PlayedStageInfo.emplace_back(40, 0);
  user.sectionLevel = 1;
  user.gamePlayCurrency = 5;
  for (int tutorial = 0; tutorial < 60; ++tutorial) user.ClearedTutorialList.push_back(tutorial);
  UserManager::CreateSectionInformations();
}

void BM_StageListOpen(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
  Localization::Instance();
  SecondSectionPlayer();
  eng->StepFrame(1.0f / 60.0f);
  for (auto _ : state) {
    PopupAdministrator::CreateTycoonGameStart({0, 0, -1000}, 25, false);
    eng->StepFrame(1.0f / 60.0f);
    TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>();
    if (!start || start->gameList->items.size() != 22 ||
        start->gameList->items.front()->MyType != StageListContainerType::Previous ||
        start->gameList->items.back()->MyType != StageListContainerType::Tresurebox) {
      state.SkipWithError("the list is not the second section's with its link and box");
      break;
    }
    start->Exit();
    eng->StepFrame(1.0f / 60.0f);
  }
  if (engine::CountObjectsOfType<TycoonGameStart>() != 0) state.SkipWithError("a start screen stayed open");
  eng.reset();
  UserManager::user.reset();
  UserManager::sectionInformations.clear();
  engine::Log::SetSink({});
}
BENCHMARK(BM_StageListOpen)->Unit(benchmark::kMillisecond);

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
