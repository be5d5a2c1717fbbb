// The house with its pets, headless, over half an hour of game time: six pets of every category
// keep their loop of rests, walks, runs and naps; a quest parks each of them once; a pet reset in
// the middle of a walk, as a tap opening care mode does, goes on wandering.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/QuillbitGameManager.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetManager.h"
#include "pets/PetMove.h"
#include "profile/UserManager.h"
#include "story/QuestLoadUIManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MotionReaders.h"
#include "tests/support/StartUpRoadState.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kSlop = 2 * kFrame;
// The longest wait between two moves: the rest before falling asleep (10 s), a dog's stretch and
// stand first (3 s at most), the sleep (60 s) and the rest after waking (30 s).
constexpr double kLongestChain = 10 + 3 + 60 + 30;

// What one pet did, read frame by frame from its state.
struct Trace {
  PetAI* ai = nullptr;
  bool dog = false;
  PetAnimState last = PetAnimState::Stand;
  double lastArrival = -1, sleepStart = -1, lastMoveStart = -1;
  bool sleptSinceArrival = false;
  int movesSinceSleep = 0, moves = 0, parks = 0;
  std::vector<double> rests, sleeps, restsBeforeSleep;
  std::vector<int> movesBeforeSleep;
  double longestIdle = 0;
  int wakes = 0, wakesWithStretch = 0, wakesSitting = 0, satAfterAMove = 0;
  bool parked = false;
};

class PetHouse : public ::testing::Test {
 protected:
  PetHouse() {
    test::BeginStartUpRoad();
    test::ReturningPlayerSettings();
    engine::CheckedPrefs::ReloadSettings();
    PetManager::Pets.clear();
    UserManager::Load();
    // Stage index 5: the care bubbles show.
    for (int stage = 0; stage < 6; ++stage) UserManager::user->PlayedStageInfo.emplace_back(stage, 0);
    // No first quest to take the new player's house over: the house as the player waits in it.
    engine::Resources::HideText("TextAssets/QuestData/1");
  }
  ~PetHouse() override {
    PetManager::Pets.clear();
    test::EndStartUpRoad();
  }

  // A small and a big dog, both cat categories, an OthersSmall pet, and a dog whose four cares are done.
  void FixtureRoster() {
    for (int kind : {0, 12, 6, 16, 31, 2}) PetManager::Create(kind, true);
    Pet& cared = *PetManager::Pets.back();
    cared.IsCompleteEatGame = cared.IsCompleteWashGame = cared.IsCompletePlayGame = cared.IsCompleteStrokeGame = true;
    cared.CurrentActType = 1;
    cared.ActCompleteTime = BackendManager::DateTimeNow();
  }

  void Observe(Trace& t, const std::vector<std::pair<double, double>>& taints) {
    const double now = engine::Time::time();
    const auto tainted = [&](double from) {
      for (const auto& [start, end] : taints)
        if (from <= end && now >= start) return true;
      return false;
    };
    if (t.ai->IsAlreadyStartWaitQuest && !t.parked) ++t.parks;
    t.parked = t.ai->IsAlreadyStartWaitQuest;
    const PetAnimState state = t.ai->GetMyAnimState();
    if (state == t.last) return;
    if (state == PetAnimState::Move) {
      ++t.moves;
      ++t.movesSinceSleep;
      if (t.lastArrival >= 0) {
        if (!tainted(t.lastArrival) && !t.sleptSinceArrival) t.rests.push_back(now - t.lastArrival);
        t.longestIdle = std::max(t.longestIdle, now - t.lastArrival);
      }
      t.lastMoveStart = now;
    } else if (t.last == PetAnimState::Move) {
      t.lastArrival = now;
      t.sleptSinceArrival = false;
      if (state == PetAnimState::Sit) ++t.satAfterAMove;
    }
    if (state == PetAnimState::Sleep) {
      t.sleepStart = now;
      if (!tainted(t.lastArrival)) {
        t.movesBeforeSleep.push_back(t.movesSinceSleep);
        t.restsBeforeSleep.push_back(now - t.lastArrival);
      }
      t.movesSinceSleep = 0;
      t.sleptSinceArrival = true;
    }
    if (t.last == PetAnimState::Sleep && !tainted(t.sleepStart)) {
      t.sleeps.push_back(now - t.sleepStart);
      ++t.wakes;
      if (state == PetAnimState::Cute && test::SkeletonAnimationName(t.ai->GetMyAnim()->gameObject()) == "stretch")
        ++t.wakesWithStretch;
      if (state == PetAnimState::Sit) ++t.wakesSitting;
    }
    t.last = state;
  }

  static int BubblesShown(const std::vector<Trace>& traces) {
    int shown = 0;
    for (const Trace& t : traces) shown += t.ai->PetActionIcon->gameObject()->activeInHierarchy() ? 1 : 0;
    return shown;
  }

  test::GameHarness game_;
};

TEST_F(PetHouse, SixPetsKeepTheirLoopForHalfAnHourThroughAQuestAndAResetMidWalk) {
  FixtureRoster();
  ASSERT_TRUE(game_.LoadScene(3));
  game_.Step(kFrame);
  std::vector<Trace> traces;
  for (PetAI* ai : engine::FindObjectsOfType<PetAI>()) {
    Trace t;
    t.ai = ai;
    const PETCATEGORY category = ai->myPetCategory;
    t.dog = category == PETCATEGORY::BigDog || category == PETCATEGORY::SmallDog;
    traces.push_back(t);
  }
  ASSERT_EQ(traces.size(), 6u);
  EXPECT_EQ(BubblesShown(traces), 1) << "one pet with undone cares shows its bubble";
  Trace& cared = traces.back();
  ASSERT_EQ(cared.ai->GetMyPet(), PetManager::Pets.back().get());
  EXPECT_TRUE(cared.ai->Go_HeartEffect->activeSelf()) << "all four cares done: the heart shows";
  EXPECT_FALSE(cared.ai->PetActionIcon->gameObject()->activeSelf());
  EXPECT_TRUE(cared.ai->Go_Particles[0]->activeSelf());

  auto* runner = QuestLoadUIManager::Instance();  // the house scene's runner
  ASSERT_NE(runner, nullptr);
  const double questStart = 8 * 60, questEnd = 14 * 60, resetAt = 20 * 60, end = 30 * 60;
  std::vector<std::pair<double, double>> taints{{questEnd, questEnd + 1 + kSlop}};
  Trace* reset = nullptr;
  int resetMovesBefore = 0;
  double resetTime = -1;
  int mostBubbles = 0;
  std::map<PetAI*, int> parksWhenQuestEnded;
  while (engine::Time::time() < end) {
    const double now = engine::Time::time();
    if (!runner->DoingQuest && now >= questStart && now < questEnd) runner->DoingQuest = true;
    if (runner->DoingQuest && now >= questEnd) {
      runner->DoingQuest = false;
      for (const Trace& t : traces) parksWhenQuestEnded[t.ai] = t.parks;
    }
    if (!reset && now >= resetAt) {
      // The first pet that is following its path, as a tap that opens care mode finds it.
      for (Trace& t : traces) {
        PetMove* move = t.ai->GetComponent<PetMove>();
        if (t.ai->GetMyAnimState() == PetAnimState::Move && move->DoMoveProcess && !move->_path.empty()) {
          reset = &t;
          break;
        }
      }
      if (reset) {
        resetTime = now;
        resetMovesBefore = reset->moves;
        taints.push_back({now, now});
        reset->ai->AIReset();
        EXPECT_FALSE(reset->ai->IsAction);
      }
    }
    game_.Step(kFrame);
    for (Trace& t : traces) Observe(t, taints);
    mostBubbles = std::max(mostBubbles, BubblesShown(traces));
  }

  EXPECT_LE(mostBubbles, 1);
  ASSERT_NE(reset, nullptr) << "some pet was walking at the twentieth minute";
  EXPECT_GT(reset->moves, resetMovesBefore) << "the reset pet wandered again";
  EXPECT_GT(reset->lastMoveStart, resetTime);
  for (const Trace& t : traces) {
    const std::string kind = std::to_string(t.ai->GetMyPet()->Index);
    SCOPED_TRACE("kind " + kind);
    EXPECT_GE(t.moves, 20);

    EXPECT_LE(t.longestIdle, kLongestChain + kSlop);
    EXPECT_GE(end - t.lastMoveStart, 0);
    EXPECT_LE(end - t.lastMoveStart, kLongestChain + 60) << "still moving near the end";
    for (double rest : t.rests) {
      EXPECT_GE(rest, 10 - kSlop);
      EXPECT_LE(rest, 30 + kSlop);
    }
    for (double rest : t.restsBeforeSleep) {
      EXPECT_GE(rest, 2 - kSlop);
      EXPECT_LE(rest, 10 + kSlop);
    }
    ASSERT_FALSE(t.sleeps.empty());
    for (double sleep : t.sleeps) {
      EXPECT_GE(sleep, 30 - kSlop);
      EXPECT_LE(sleep, 60 + (t.dog ? 3 : 0) + kSlop);
    }
    for (int moves : t.movesBeforeSleep) {
      EXPECT_GE(moves, 2);
      EXPECT_LE(moves, 8);
    }
    if (t.dog)
      EXPECT_EQ(t.wakesWithStretch, t.wakes) << "dogs stretch on waking";
    else
      EXPECT_EQ(t.wakesSitting, t.wakes) << "cats and others sit on waking";
    if (t.ai->myPetCategory == PETCATEGORY::OthersSmall)
      EXPECT_GT(t.satAfterAMove, 0) << "the OthersSmall pet sits after some moves";
    else
      EXPECT_EQ(t.satAfterAMove, 0);
    EXPECT_EQ(parksWhenQuestEnded[t.ai], 1) << "parked once by the quest";
    EXPECT_EQ(t.parks, 1);
    EXPECT_FALSE(t.ai->IsAlreadyStartWaitQuest);
  }
  EXPECT_TRUE(cared.ai->Go_HeartEffect->activeSelf());
}

// A fresh start through the loading scene: the house holds the starter pet, walking.
TEST(PetHouseStartUp, AFreshStartsHouseHoldsTheStarterPetWalking) {
  test::GameHarness game;
  test::BeginStartUpRoad();
  test::ReturningPlayerSettings();
  game.LoadScene(2);
  ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 30));
  game.Step(kFrame);
  const auto walking = engine::FindObjectsOfType<PetAI>();
  ASSERT_EQ(walking.size(), 1u);
  ASSERT_EQ(PetManager::Pets.size(), 1u);
  EXPECT_EQ(walking[0]->GetMyPet(), PetManager::Pets[0].get());
  EXPECT_EQ(walking[0]->GetPetSkel()->data().model(), "Pet_00");
  const engine::Vec3 start = walking[0]->transform()->position();
  EXPECT_TRUE(game.RunUntil([&] { return walking[0]->GetMyAnimState() == PetAnimState::Move; }, 31, kFrame));
  game.RunFor(2, kFrame);
  EXPECT_NE(walking[0]->transform()->position(), start);
  test::EndStartUpRoad();
  PetManager::Pets.clear();
}

}  // namespace
