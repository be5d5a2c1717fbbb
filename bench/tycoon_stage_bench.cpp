// A whole tycoon stage of the session loop, headless: per iteration a fresh engine builds the
// cooking scene from its shipped description, a 120 s time-limited score stage (a fixture text) is
// entered through the session flags and the scene table, started, and a scripted player delivers an
// item every 1.5 s, so combos build and complete, in frames of 1/60 s without drawing until the
// result opens. The figure to keep: at most 60 ms a stage (2,000 times faster than real time).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "engine/Time.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

constexpr const char* kStage = "21|1|1|0|120|0|600|0|0~1_2_0_20_0-0~3_0_0_20_0-1~3|0|0|0+000000000000000";

void BM_TycoonSessionStage(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  int deliveries = 0;
  int gold = 0;
  for (auto _ : state) {
    engine::TestDefaults::Apply(1);
    StaticSetting::ResetForTests();
    UserManager::user.reset();
    TycoonCVDataLoader::TycoonObjectDataList.clear();
    auto eng = std::make_unique<engine::Engine>();
    engine::Resources::SetText("TextAssets/TycoonGameData/21-1", kStage);
    UserManager::Load();
    StaticSetting::EnteredGameType = TycoonGameType::CookGame;
    StaticSetting::EnteredStageIndex = 20;
    StaticSetting::EnteredStageSubIndex = 0;
    app::RegisterScenes();
    engine::SceneManager::LoadScene(TycoonCV::GameSceneIndex());
    eng->StepFrame(1.0f / 60.0f);
    eng->StepFrame(1.0f / 60.0f);
    TycoonGameManager* session = TycoonGameManager::Instance();
    if (!session || !session->HasStage()) {
      state.SkipWithError("the cooking stage did not set up");
      break;
    }
    session->GameStart();
    double nextDelivery = engine::Time::time() + 1.5;
    deliveries = 0;
    while (!engine::FindObjectOfType<TycoonGameResult>() && eng->time().time < 200) {
      eng->StepFrame(1.0f / 60.0f);
      if (engine::Time::time() >= nextDelivery && session->IsGame) {
        session->scoreManager->ReceiveSuccess({0, 0, 0}, true, true, 1, 20, {0, 0, -350});
        nextDelivery += 1.5;
        ++deliveries;
      }
    }
    const TycoonGameResult* result = engine::FindObjectOfType<TycoonGameResult>();
    if (!result) {
      state.SkipWithError("no result");
      break;
    }
    gold = result->upgradeCurrency_base + result->upgradeCurrency_combo;
  }
  state.counters["deliveries"] = deliveries;
  state.counters["gold"] = gold;
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_TycoonSessionStage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
