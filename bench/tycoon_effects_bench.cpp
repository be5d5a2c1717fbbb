// One engine frame of a busy tycoon stage, headless. BM_StageFrameWithEffects: the cooking scene from
// its shipped description, three customers waiting without end, the failure spotlight open, every
// effect pool filled, and each frame one more request of every kind (goal icons, treat flights, both
// bursts, a combo pop-up, a broken heart) on top; frames of 1/60 s without drawing. The figure to
// keep: at most 30 µs a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/TycoonBenchStage.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameFail.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

// Stage 21-1 of the cooking chapter: a very long clock, customers who must not leave, and three
// customers who wait for ever.
constexpr const char* kStage =
    "21|1|1|0|100000|0|100000|1|0~1_0_0_20_1-0~2_0_0_20_1-0~3_0_0_20_1-1~100000|0|0|0+000000000000000";

// Each kind of effect the session and the stations ask for, once.
void RequestEveryEffect(TycoonEffectManager& effects, int& landed) {
  effects.PlayGoalEffect(TycoonGameMode::ScoreMode, {-200, 0, 0}, {-330, 310, 0}, 1, 1);
  effects.PlayGoalEffect(TycoonGameMode::LikeMode, {0, 0, 0}, {-330, 310, 0}, 1, 1);
  effects.PlayAbsorbingEffect(true, "CureOne", {570, -280, 0}, {0, 100, 0}, 0.7f, 0.3f, [&landed] { ++landed; });
  effects.FixedEffect(TycoonEffectType::Drop, {100, -100, 0});
  effects.FixedEffect(TycoonEffectType::ImmediatelyCreate, {-100, -100, 0});
  effects.ShowComboEffect({0, 120, -350}, 4);
  effects.ShowLikeFailEffect({200, 120, 0});
}

void BM_StageFrameWithEffects(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  std::unique_ptr<engine::Engine> eng;
  TycoonGameManager* session = EnterCookingStage(eng, kStage, {0, 3, 7});
  if (!session || !session->effectManager || !session->uiManager ||
      !session->uiManager->_tycoonFail || !session->receiverSpawner) {
    state.SkipWithError("the cooking stage did not set up with its effects and spotlight");
    return;
  }
  session->GameStart();
  auto waiting = [&] {
    int count = 0;
    for (const Tycoon_Receiver* slot : session->receiverSpawner->Receivers)
      count += slot->IsUse && !slot->IsAnimated ? 1 : 0;
    return count;
  };
  while (waiting() < 3 && eng->time().time < 30) eng->StepFrame(1.0f / 60.0f);
  if (waiting() < 3) {
    state.SkipWithError("three customers never waited");
    return;
  }
  session->uiManager->_tycoonFail->Open(TycoonGameFailType::Leave, {0, -180, -500}, {0, 0, -200}, nullptr, 1e9f);
  TycoonEffectManager& effects = *session->effectManager;
  int landed = 0;
  for (int i = 0; i < 6; ++i) RequestEveryEffect(effects, landed);

  for (auto _ : state) {
    RequestEveryEffect(effects, landed);
    eng->StepFrame(1.0f / 60.0f);
  }
  state.counters["customers"] = waiting();
  state.counters["treats_landed"] = landed;
  state.counters["spotlight"] = session->uiManager->_tycoonFail->IsShown() ? 1 : 0;
  eng.reset();
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_StageFrameWithEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
