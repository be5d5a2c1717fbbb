// Cost of one headless frame of 1/30 s of the shipped house while a quest's line types: the quest
// runner waiting on its talk step, the dialogue's typing routine, bars, portraits and the house's
// pets behind it. The line is typed again whenever it has been typed out, so every measured frame
// types. Target: 100 us per frame (median).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/TimedRuns.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "pets/Pet.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "story/QuestDataLoader.h"
#include "story/QuestLoadUIManager.h"
#include "story/TalkSequence.h"
#include "story/TalkSequenceArrow.h"
#include "tycoon/StageInfo.h"

namespace {

void BM_QuestTalkFrame(benchmark::State& state) {
  constexpr float kFrame = 1.0f / 30.0f;
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(7);
  {
    auto eng = std::make_unique<engine::Engine>();
    // A player back from the first stage, with the starter and two more pets in the house.
    UserManager::user = std::make_unique<User>();
    UserManager::user->ClearedQuestList = {0};
    UserManager::user->DoingQuestIndexes = {1};
    UserManager::user->storyCurrency = 10;
    UserManager::user->PlayedStageInfo = {StageInfo(0, 3), StageInfo(1, 0)};
    UserManager::user->dailyRewardLastReceiveTime = engine::DeviceClock::Now();
    PetManager::Pets.clear();
    for (int kind : {0, 6, 9}) PetManager::Pets.push_back(std::make_shared<Pet>(kind, true, "PET" + std::to_string(kind)));
    engine::SceneManager::Register(3, "House", QuillbitGameManager::BuildScene);
    engine::SceneManager::LoadScene(3);
    for (int i = 0; i < 60; ++i) eng->StepFrame(kFrame);
    QuestLoadUIManager* runner = QuestLoadUIManager::Instance();
    if (!runner || !QuestDataLoader::LoadData(1)) {
      state.SkipWithError("no quest runner or no shipped quest 2");
    } else {
      runner->Load(1, false, nullptr);
      TalkSequence* dialogue = runner->currentOpenSequence.get();
      for (int i = 0; i < 60 && dialogue && !dialogue->IsPlayText; ++i) eng->StepFrame(kFrame);
      if (!dialogue || !dialogue->IsPlayText) state.SkipWithError("the first line did not start");
      RunTimed(state, [&] {
        // Typed out: the same line types again from its start.
        if (dialogue->arrow && dialogue->arrow->gameObject()->activeSelf()) dialogue->PlayTalkSequence(nullptr);
        eng->StepFrame(kFrame);
      });
      state.counters["pets"] = static_cast<double>(PetManager::Pets.size());
    }
  }
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_QuestTalkFrame)->Name("QuestTalkFrame")->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
