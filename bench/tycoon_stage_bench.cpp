// Whole tycoon stages, headless. BM_TycoonSessionStage, the session loop alone: per iteration a
// fresh engine builds the cooking scene from its shipped description, a 120 s time-limited score stage (a fixture text) is
// entered through the session flags and the scene table, started, and a scripted player delivers an
// item every 1.5 s, so combos build and complete, in frames of 1/60 s without drawing until the
// result opens. BM_TycoonCustomerStage adds customers served through the routing. The figure to
// keep for each: at most 60 ms a stage (2,000 times faster than real time).
// BM_PlantsStageScripted and BM_SeafoodStageScripted: a flower pot (seafood) stage with every station
// open, from scene load to the result, played by the touch player; keep speedup at 2,000 or more.
// BM_PlantsStageFrameDraw and BM_SeafoodStageFrameDraw: one frame of such a stage with three
// customers and their bubbles, drawn as --screenshot draws it; keep at most 8 ms.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "engine/Time.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "pets/PetManager.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonGameCompleteObjParent.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"
#include "app/ScreenFrame.h"
#include "bench/TycoonBenchStage.h"
#include "engine/render/Texture2D.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/TycoonTouchPlayer.h"

namespace {

constexpr const char* kStage = "21|1|1|0|120|0|600|0|0~1_2_0_20_0-0~3_0_0_20_0-1~3|0|0|0+000000000000000";

void BM_TycoonSessionStage(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  int deliveries = 0;
  int gold = 0;
  for (auto _ : state) {
    std::unique_ptr<engine::Engine> eng;
    TycoonGameManager* session = EnterCookingStage(eng, kStage, {});
    if (!session) {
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

// Customers of one to three items between pauses, on a 120 s score stage.
constexpr const char* kCustomerStage =
    "21|1|1|0|120|0|100|0|0~1_0_0_20_0-1~2-0~2_3_0_25_0-0~1_2_4_30_0-1~3-0~4_0_0_15_0-0~3_1_0_20_0-1~1|0|0|0"
    "+000000000000000";

// The least patient waiting customer's next item, as a station would hand it on; now and then a wrong one.
const std::string* NextWanted(TycoonGameReceiverSpawner& spawner) {
  const Tycoon_Receiver* least = nullptr;
  for (const Tycoon_Receiver* slot : spawner.Receivers)
    if (slot->IsUse && !slot->IsAnimated && (!least || slot->PgBar_Wait.Value() < least->PgBar_Wait.Value()))
      least = slot;
  if (!least) return nullptr;
  for (const TycoonGameQuestionData& entry : least->QuestionData)
    if (!entry.success) return &entry.data;
  return nullptr;
}

// A whole stage with customers: the cooking scene from its shipped description (three slots), a
// roster of several kinds, and a scripted player offering through the routing every 0.5 s.
void BM_TycoonCustomerStage(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  int offers = 0;
  int gold = 0;
  for (auto _ : state) {
    std::unique_ptr<engine::Engine> eng;
    TycoonGameManager* session = EnterCookingStage(eng, kCustomerStage, {0, 3, 7, 12, 18, 24});
    if (!session || !session->receiverSpawner ||
        session->receiverSpawner->Receivers.size() != 3) {
      state.SkipWithError("the cooking stage did not set up with three customer slots");
      break;
    }
    auto* itemObject = engine::GameObject::Create("Item");
    auto* item = itemObject->AddComponent<TycoonGameCompleteObjParent>();
    const std::string wrong = "0|0|0|0|0|0";
    session->GameStart();
    double nextOffer = engine::Time::time() + 0.5;
    offers = 0;
    while (eng->time().time < 200) {
      eng->StepFrame(1.0f / 60.0f);
      // The result or a continue offer opens only once play has ended or paused.
      if (!session->IsGame || session->IsPause) {
        if (engine::FindObjectOfType<TycoonGameResult>()) break;
        if (TycoonGameRetry* retry = engine::FindObjectOfType<TycoonGameRetry>()) retry->Answer(false);
      }
      if (engine::Time::time() < nextOffer || !session->IsGame) continue;
      nextOffer += 0.5;
      const std::string* wanted = NextWanted(*session->receiverSpawner);
      if (!wanted) continue;
      TycoonCompleteItemInfo info(TycoonCompleteItemType::SettingItem_chapter2, ++offers % 7 == 0 ? wrong : *wanted,
                                  itemObject);
      session->receiverSpawner->Receive(info, item, [](bool) {});
    }
    const TycoonGameResult* result = engine::FindObjectOfType<TycoonGameResult>();
    if (!result) {
      state.SkipWithError("no result");
      break;
    }
    gold = result->upgradeCurrency_base + result->upgradeCurrency_combo;
  }
  state.counters["offers"] = offers;
  state.counters["gold"] = gold;
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_TycoonCustomerStage)->Unit(benchmark::kMillisecond);

// ---- The flower pot and seafood chapters, played by the touch player's finger.

// The last stage of each chapter's first section: every station open. Every tutorial is marked
// cleared, so the stage plays from its start to its result by station touches alone.
struct LayeredStage {
  TycoonGameType chapter;
  int stageIndex;
};
constexpr LayeredStage kPlantsStage{TycoonGameType::PlantsGame, 39};
constexpr LayeredStage kSeafoodStage{TycoonGameType::SeafoodGame, 159};
constexpr std::initializer_list<int> kRoster = {0, 3, 7, 12, 18, 24};

TycoonGameManager* EnterLayeredStage(std::unique_ptr<engine::Engine>& eng, const LayeredStage& stage) {
  TycoonGameManager* session = EnterStage(eng, stage.chapter, stage.stageIndex, nullptr, kRoster);
  // A player who has seen them all (written straight into the profile: saving a hundred times is
  // not what is measured).
  if (UserManager::user)
    for (int tutorial = 0; tutorial < 100; ++tutorial) UserManager::user->ClearedTutorialList.push_back(tutorial);
  // The overlay the house leaves behind: the finger looks for it before every touch.
  engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
  return session;
}

// From scene load to the result; counter speedup: game seconds per wall second.
void LayeredStageScripted(benchmark::State& state, const LayeredStage& stage) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  double gameSeconds = 0;
  int touches = 0;
  bool cleared = false;
  for (auto _ : state) {
    std::unique_ptr<engine::Engine> eng;
    TycoonGameManager* session = EnterLayeredStage(eng, stage);
    if (!session) {
      state.SkipWithError("the stage did not set up");
      break;
    }
    session->GameStart();
    test::TycoonTouchPlayer player;
    const TycoonGameResult* result = nullptr;
    while (eng->time().time < 600) {
      StepPlayed(*eng, player);
      // The result or a continue offer opens only once play has ended or paused.
      if (session->IsGame && !session->IsPause) continue;
      if ((result = engine::FindObjectOfType<TycoonGameResult>())) break;
      if (TycoonGameRetry* retry = engine::FindObjectOfType<TycoonGameRetry>()) retry->Answer(false);
    }
    if (!result) {
      state.SkipWithError("no result");
      break;
    }
    gameSeconds += eng->time().time;
    touches = player.Touches();
    cleared = result->successGame;
  }
  state.counters["speedup"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["touches"] = touches;
  state.counters["cleared"] = cleared ? 1 : 0;
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}

// One 1280 x 720 frame of the stage with three customers and their bubbles, as --screenshot draws it.
void LayeredStageFrameDraw(benchmark::State& state, const LayeredStage& stage) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  {
    std::unique_ptr<engine::Engine> eng;
    TycoonGameManager* session = EnterLayeredStage(eng, stage);
    if (!session) {
      state.SkipWithError("the stage did not set up");
      engine::Log::SetSink({});
      return;
    }
    session->GameStart();
    // The finger plays until three customers stand with their orders.
    test::TycoonTouchPlayer player;
    auto standing = [&] {
      int count = 0;
      for (const Tycoon_Receiver* slot : session->receiverSpawner->Receivers)
        count += slot->IsUse && !slot->IsAnimated ? 1 : 0;
      return count;
    };
    while (standing() < 3 && eng->time().time < 120) StepPlayed(*eng, player);
    engine::Texture2D frame(1280, 720);
    app::ScreenFrame::Draw(frame);  // warms the glyph cache
    for (auto _ : state) {
      app::ScreenFrame::Draw(frame);
      benchmark::DoNotOptimize(frame.data());
    }
    state.counters["customers"] = standing();
  }
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}

void BM_PlantsStageScripted(benchmark::State& state) { LayeredStageScripted(state, kPlantsStage); }
void BM_SeafoodStageScripted(benchmark::State& state) { LayeredStageScripted(state, kSeafoodStage); }
void BM_PlantsStageFrameDraw(benchmark::State& state) { LayeredStageFrameDraw(state, kPlantsStage); }
void BM_SeafoodStageFrameDraw(benchmark::State& state) { LayeredStageFrameDraw(state, kSeafoodStage); }
BENCHMARK(BM_PlantsStageScripted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeafoodStageScripted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlantsStageFrameDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeafoodStageFrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
