// Whole tycoon stages, headless. BM_TycoonSessionStage, the session loop alone: per iteration a
// fresh engine builds the cooking scene from its shipped description, a 120 s time-limited score stage (a fixture text) is
// entered through the session flags and the scene table, started, and a scripted player delivers an
// item every 1.5 s, so combos build and complete, in frames of 1/60 s without drawing until the
// result opens. BM_TycoonCustomerStage adds customers served through the routing. The figure to
// keep for each: at most 60 ms a stage (2,000 times faster than real time).
// BM_CookStageScripted plays a whole cooking stage by the touch player's finger, from the scene's
// load to its result; its counter speedup (game seconds per wall second) is to stay at 2,000 or
// more. BM_CookStageFrameDraw draws one 1280 x 720 frame of that stage with three customers and
// their bubbles, as the window and --screenshot draw it: at most 8 ms. BM_PlantsStageScripted and
// BM_SeafoodStageScripted do the same for a flower pot (seafood) stage with every station open, and
// BM_PlantsStageFrameDraw and BM_SeafoodStageFrameDraw draw one of their frames, with the same figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/SceneTable.h"
#include "app/ScreenFrame.h"
#include "profile/User.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "engine/Time.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "story/QuillbitTutorialManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "pets/PetManager.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonGameCompleteObjParent.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"
#include "bench/AllocationCounter.h"
#include "bench/TycoonBenchStage.h"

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

// A cooking stage as a player meets it once every station is open (stage 21: both sides with their
// side dishes and bowls set by touch, water, the cookie oven) and the chapter's tutorials are behind
// them: orders of every kind for 115 s.
constexpr const char* kCookStage =
    "21|1|1|0|115|0|200|0|0~2_2_0_33_0-0~6_5_0_31_0-0~5_3_0_23_0-0~3_4_0_30_0-0~5_4_2_43_0-1~2-0~3_6_0_35_0"
    "-0~6_2_0_38_0-0~6_5_0_31_0-0~1_6_2_52_0-0~4_4_0_33_0|0|0|2+000000000000000";

// With the tutorial overlay the loading scene keeps for the game's whole run.
TycoonGameManager* EnterCookStage(std::unique_ptr<engine::Engine>& eng) {
  TycoonGameManager* session = EnterCookingStage(eng, kCookStage, {0, 3, 7, 12, 18, 24}, "",
                                                 {1, 2, 4, 5, 6, 7, 8, 9, 10, 20, 25, 26, 27, 28, 30, 40, 51});
  if (auto* overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath))
    engine::DontDestroyOnLoad(overlay->gameObject());
  return session;
}

// One played frame; the result is looked for, and a continue offer declined, only once play has
// stopped.
const TycoonGameResult* StepCookStage(engine::Engine& eng, TycoonGameManager& session,
                                      test::TycoonTouchPlayer& player) {
  if (!session.IsGame || session.IsPause) {
    if (const TycoonGameResult* result = engine::FindObjectOfType<TycoonGameResult>()) return result;
    if (TycoonGameRetry* retry = engine::FindObjectOfType<TycoonGameRetry>()) retry->Answer(false);
  }
  StepPlayed(eng, player);
  return nullptr;
}

void BM_CookStageScripted(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  double gameSeconds = 0;
  int touches = 0;
  int score = 0;
  bool cleared = false;
  double allocationsPerFrame = 0;
  for (auto _ : state) {
    std::unique_ptr<engine::Engine> eng;
    TycoonGameManager* session = EnterCookStage(eng);
    if (!session) {
      state.SkipWithError("the cooking stage did not set up");
      break;
    }
    test::TycoonTouchPlayer player;
    session->GameStart();
    const TycoonGameResult* result = nullptr;
    const long long allocationsBefore = g_allocations.load();
    long long frames = 0;
    while (!result && eng->time().time < 300) {
      result = StepCookStage(*eng, *session, player);
      ++frames;
    }
    allocationsPerFrame = static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(frames);
    if (!result) {
      state.SkipWithError("no result");
      break;
    }
    gameSeconds += eng->time().time;
    touches = player.Touches();
    score = result->score;
    cleared = result->successGame;
  }
  state.counters["speedup"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["touches"] = touches;
  state.counters["score"] = score;
  state.counters["cleared"] = cleared;
  state.counters["allocs/frame"] = allocationsPerFrame;
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_CookStageScripted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CookStageFrameDraw(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  std::unique_ptr<engine::Engine> eng;
  TycoonGameManager* session = EnterCookStage(eng);
  if (!session || !session->receiverSpawner) {
    state.SkipWithError("the cooking stage did not set up");
    return;
  }
  test::TycoonTouchPlayer player;
  session->GameStart();
  // Played until three customers stand at the counter with a bubble out for each item they want,
  // then left a moment for the bubbles to open fully.
  const auto bubbles = [&] {
    int shown = 0;
    for (const Tycoon_Receiver* slot : session->receiverSpawner->Receivers) {
      if (!slot->IsUse || slot->IsAnimated) return 0;
      for (std::size_t i = 0; i < slot->QuestionData.size() && i < slot->QuestionUI.size(); ++i) {
        if (!test::TouchBoard::Shown(slot->QuestionUI[i]->gameObject())) return 0;
        ++shown;
      }
    }
    return shown;
  };
  while (eng->time().time < 60 && (bubbles() == 0 || !session->IsGame)) StepCookStage(*eng, *session, player);
  for (int frame = 0; frame < 30; ++frame) eng->StepFrame(1.0f / 60.0f);
  if (bubbles() == 0) {
    state.SkipWithError("three customers never stood with their bubbles");
    return;
  }
  engine::Texture2D frame(1280, 720);
  app::ScreenFrame::Draw(frame);  // warms the glyph cache
  for (auto _ : state) {
    app::ScreenFrame::Draw(frame);
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["bubbles"] = bubbles();
  state.counters["at"] = eng->time().time;
  eng.reset();
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_CookStageFrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace

// The repair chapter, headless. BM_RepairStageScripted: per iteration a fresh engine loads the repair
// scene from its shipped description on a 60 s stage of every kind of order, for a player past the
// mixing stage with the chapter's tutorials cleared and every station open, and the touch player
// plays it in frames of 1/60 s until the result opens; "speedup" is game seconds per wall second (to
// keep: at least 2,000). BM_RepairStageFrameDraw: one 1280 x 720 frame of that stage with three
// customers and their bubbles, drawn as --screenshot draws it (to keep: at most 8 ms).
namespace {

// Stage 55-1: boards of one to three parts, primary and mixed pots and rope, one to three a customer.
constexpr const char* kRepairStage =
    "55|1|0|0|60|0|60|0|0~9_1_0_40_0-0~4_10_0_40_0-1~2-0~8_5_0_40_0-0~7_10_3_40_0-1~3-0~6_2_0_40_0-0~9_0_0_40_0"
    "|0|0|0+222120111";

// Past the mixing stage, every tutorial behind, three benches and four baskets.
void RepairPlayer(User& user) {
  user.PlayedStageInfo.clear();
  for (int stage = 0; stage <= 60; ++stage) user.PlayedStageInfo.emplace_back(stage, stage < 60 ? 1 : 0);
  for (int t = 0; t < 80; ++t) user.ClearedTutorialList.push_back(t);
  using T = TycoonObjectType;
  for (T type : {T::REPAIR_woodCreator, T::REPAIR_basket, T::REPAIR_ropeCreator, T::REPAIR_mixer})
    user.TycoonUpgradeInfo.emplace_back(TycoonGameType::FixGame, type, 2);
}

TycoonGameManager* EnterRepairStage(std::unique_ptr<engine::Engine>& eng) {
  TycoonGameManager* session =
      EnterTycoonStage(eng, TycoonGameType::FixGame, 54, kRepairStage, {0, 3, 7, 12, 18, 24}, "", RepairPlayer);
  // The game keeps the tutorial overlay for its whole run.
  if (session) engine::Resources::Instantiate(QuillbitTutorialManager::TemplatePath);
  return session;
}

void BM_RepairStageScripted(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  double gameSeconds = 0;
  double wallSeconds = 0;
  int touches = 0;
  bool cleared = false;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<engine::Engine> eng;
    TycoonGameManager* session = EnterRepairStage(eng);
    if (!session) {
      state.SkipWithError("the repair stage did not set up");
      break;
    }
    session->GameStart();
    test::TycoonTouchPlayer player;
    // The result opens only once play has ended.
    const TycoonGameResult* result = nullptr;
    while (!result && eng->time().time < 200) {
      StepPlayed(*eng, player);
      if (!session->IsGame) result = engine::FindObjectOfType<TycoonGameResult>();
    }
    if (!result) {
      state.SkipWithError("no result");
      break;
    }
    cleared = result->successGame;
    touches = player.Touches();
    gameSeconds += eng->time().time;
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["touches"] = touches;
  state.counters["cleared"] = cleared;
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_RepairStageScripted)->Unit(benchmark::kMillisecond);

void BM_RepairStageFrameDraw(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  std::unique_ptr<engine::Engine> eng;
  TycoonGameManager* session = EnterRepairStage(eng);
  if (!session) {
    state.SkipWithError("the repair stage did not set up");
    engine::Log::SetSink({});
    return;
  }
  session->GameStart();
  // Played until three customers stand at the counter with their bubbles up.
  test::TycoonTouchPlayer player;
  const auto standing = [&] {
    int count = 0;
    for (const Tycoon_Receiver* slot : session->receiverSpawner->Receivers) count += slot->IsUse && !slot->IsAnimated;
    return count;
  };
  while (standing() < 3 && eng->time().time < 60) StepPlayed(*eng, player);
  engine::Texture2D frame(1280, 720);
  app::ScreenFrame::Draw(frame);  // warms the glyph cache
  for (auto _ : state) {
    app::ScreenFrame::Draw(frame);
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["customers"] = standing();
  eng.reset();
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_RepairStageFrameDraw)->Unit(benchmark::kMillisecond);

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
  // The shipped stage file, for a player who has seen every tutorial.
  TycoonGameManager* session = EnterTycoonStage(eng, stage.chapter, stage.stageIndex, nullptr, kRoster, "", [](User& user) {
    for (int tutorial = 0; tutorial < 100; ++tutorial) user.ClearedTutorialList.push_back(tutorial);
  });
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

// The garden party chapter, headless. BM_GardenPartyStageScripted: the shipped stage 225-1 (every
// station open, four garnishes, the chapter's tutorials cleared) from scene load to the result, played
// by the touch player in frames of 1/60 s; counter speedup = game seconds per wall second, to keep at
// 2,000 or more. BM_GardenPartyStageFrameDraw: one 1280 x 720 frame of that stage with three customers
// and their bubbles, drawn as --screenshot draws it; at most 8 ms.
namespace {

// A fresh engine with the garden party scene entered at shipped stage 225-1 for a player who has
// reached it and cleared the chapter's tutorials; the session once it has set up, or null.
TycoonGameManager* EnterGardenPartyStage(std::unique_ptr<engine::Engine>& eng) {
  engine::TestDefaults::Apply(7);
  StaticSetting::ResetForTests();
  UserManager::user.reset();
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  eng = std::make_unique<engine::Engine>();
  UserManager::Load();
  User& user = *UserManager::user;
  user.PlayedStageInfo.clear();
  for (int stage = 0; stage <= 224; ++stage) user.PlayedStageInfo.emplace_back(stage, 0);
  user.ClearedTutorialList = {7, 68, 69, 70, 71, 72, 73, 74};
  PetManager::Pets.clear();
  for (int kind : {0, 3, 7}) PetManager::Create(kind, false);
  StaticSetting::EnteredGameType = TycoonGameType::GardenPartyGame;
  StaticSetting::EnteredStageIndex = 224;
  StaticSetting::EnteredStageSubIndex = 0;
  app::RegisterScenes();
  engine::SceneManager::LoadScene(TycoonCV::GameSceneIndex());
  eng->StepFrame(1.0f / 60.0f);
  eng->StepFrame(1.0f / 60.0f);
  // The tutorial overlay the lobby leaves in place.
  engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
  TycoonGameManager* session = TycoonGameManager::Instance();
  return session && session->HasStage() ? session : nullptr;
}

void BM_GardenPartyStageScripted(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  double gameSeconds = 0;
  double wallSeconds = 0;
  bool cleared = false;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<engine::Engine> eng;
    TycoonGameManager* session = EnterGardenPartyStage(eng);
    if (!session) {
      state.SkipWithError("the garden party stage did not set up");
      break;
    }
    session->GameStart();
    test::TycoonTouchPlayer player;
    // The result only opens once the game has stopped.
    while (eng->time().time < 300 && (session->IsGame || !engine::FindObjectOfType<TycoonGameResult>()))
      StepPlayed(*eng, player);
    const TycoonGameResult* result = engine::FindObjectOfType<TycoonGameResult>();
    if (!result) {
      state.SkipWithError("no result");
      break;
    }
    cleared = result->successGame;
    gameSeconds += eng->time().time;
    eng.reset();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["cleared"] = cleared ? 1 : 0;
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_GardenPartyStageScripted)->Unit(benchmark::kMillisecond);

void BM_GardenPartyStageFrameDraw(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  {
    std::unique_ptr<engine::Engine> eng;
    TycoonGameManager* session = EnterGardenPartyStage(eng);
    if (!session) {
      state.SkipWithError("the garden party stage did not set up");
      engine::Log::SetSink({});
      return;
    }
    session->GameStart();
    auto standing = [&] {
      int count = 0;
      for (const Tycoon_Receiver* slot : session->receiverSpawner->Receivers) count += slot && slot->IsUse ? 1 : 0;
      return count;
    };
    while (standing() < 3 && eng->time().time < 120) eng->StepFrame(1.0f / 60.0f);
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
BENCHMARK(BM_GardenPartyStageFrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
