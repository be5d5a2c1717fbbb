// The repair chapter played by the touch player: fixture scenarios of the plan, and the road through
// the shipped stages from a player's progress to the cleared result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "profile/User.h"
#include "profile/UserManager.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tests/tycoon/TycoonRepairChapter.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

using namespace repair_test;
using Kit = test::TycoonSessionKit;

// The tutorials the stages before stage index 40 play.
std::vector<int> TutorialsBefore40() { return {1, 2, 25, 8, 4, 5, 9, 10, 6, 26, 27, 40, 28, 30, 20, 21, 22, 23, 24, 44, 42, 43, 41, 53, 54}; }

struct Road {
  // A player at the stage index with the tutorials given cleared, entering sub-stage A of it.
  Road(int stage, std::vector<int> cleared, int sub = 0) {
    ShippedTables(kit);
    Kit::Profile profile;
    profile.currentStageIndex = stage;
    profile.clearedTutorials = std::move(cleared);
    User& user = kit.Player(profile);
    // The station levels the stage's file expects of a player who reaches it.
    for (int t = 0; t <= static_cast<int>(TycoonObjectType::REPAIR_nail); ++t) {
      const auto type = static_cast<TycoonObjectType>(t);
      user.TycoonUpgradeInfo.emplace_back(TycoonGameType::FixGame, type, TycoonStageDataLoader::GetToolUpgradeLevel(type, stage, sub));
    }
    entered = kit.Enter(stage, sub);
    overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
    kit.harness().Step();
  }
  // Plays to the result, counting the customers who came and those whose orders were all delivered.
  bool PlayToResult(test::TycoonTouchPlayer& player) {
    const int id = kit.score()->Answered.Add([&](const TycoonGameScoreManager::RoutingAnswer& answer) {
      served += answer.receiver_clear ? 1 : 0;
    });
    std::vector<bool> inUse(static_cast<std::size_t>(kit.SlotCount()), false);
    const bool ended = kit.Play(
        player,
        [&] {
          for (int i = 0; i < kit.SlotCount(); ++i) {
            const bool now = kit.Customer(i).inUse;
            if (now && !inUse[static_cast<std::size_t>(i)]) ++came;
            inUse[static_cast<std::size_t>(i)] = now;
          }
          return kit.Result() != nullptr;
        },
        400);
    kit.score()->Answered.Remove(id);
    left = kit.CustomersInUse();
    return ended;
  }
  int served = 0;
  int came = 0;
  // Still at the counter when the clock ran out.
  int left = 0;
  Kit kit;
  QuillbitTutorialManager* overlay = nullptr;
  bool entered = false;
};

// Wood left on a bench until it broke: the player throws it away with a double touch, then makes a
// fresh board for the customer. Nothing else is ever touched twice in a row.
TEST(TycoonRepairTouchPlayer, BrokenWoodIsThrownAwayAndANewBoardMade) {
  // One bench, so the broken piece must go for a new one to be made.
  Chapter chapter(Options().Sequence("0~7_0_0_60_1-1~60").Amounts(
      "REPAIR_woodCreator,1,1,1,0,0\nREPAIR_basket,2,2,2,0,0\nREPAIR_ropeCreator,1,1,1,0,0"));
  ASSERT_TRUE(chapter.entered);
  ASSERT_TRUE(chapter.Start());
  chapter.Tap("WoodSource");
  chapter.kit.Run(3.1 + TycoonCV::WoodBreakTime + 0.2);
  ASSERT_EQ(chapter.Bench(0).level, 2);
  ASSERT_TRUE(chapter.CustomerReady());
  test::TycoonTouchPlayer player;
  ASSERT_TRUE(chapter.kit.Play(player, [&] { return chapter.Served(); }, 20))
      << "touches " << player.Touches();
  chapter.kit.Run(1);
  EXPECT_TRUE(chapter.Fails().empty());
  EXPECT_TRUE(chapter.controller->gameInfoList.empty()) << "the thrown-away and the served pieces leave no record";
  EXPECT_GE(player.Touches(), 5) << "the throw-away pair, wood, the worked piece, the board";
}

TEST(RepairStageRoad, FromStage40ThroughTheBenchTutorialToAClearedFirstStage) {
  Road road(40, TutorialsBefore40());
  ASSERT_TRUE(road.entered);
  ASSERT_TRUE(road.kit.Start());
  ASSERT_EQ(road.kit.Tutorial()->first, 32);
  test::TycoonTouchPlayer player;
  ASSERT_TRUE(road.PlayToResult(player)) << "touches " << player.Touches();
  EXPECT_TRUE(UserManager::IsClearedTutorial(32)) << "tutorial 32 was led to its end";
  EXPECT_GT(player.OverlayTouches(), 0);
  const TycoonGameResult& result = *road.kit.Result();
  EXPECT_TRUE(result.successGame);
  EXPECT_GE(UserManager::user->PlayedStageInfo.at(40).SubStageIndex, 1) << "stage 40 holds a medal";
  EXPECT_GE(road.came, 5) << "the stage's five customers";
  // A served customer walking out is still in use at the end.
  EXPECT_GE(road.served, road.came - road.left) << "every customer who left was served";
  EXPECT_TRUE(road.kit.session()->failCalls.empty());
}

TEST(RepairStageRoad, FromStage53TheMixingTutorialAndMixedColoursClear54) {
  std::vector<int> cleared = TutorialsBefore40();
  for (int t : {32, 33, 34, 36, 35}) cleared.push_back(t);
  Road road(53, cleared);
  ASSERT_TRUE(road.entered);
  ASSERT_TRUE(road.kit.Start());
  ASSERT_EQ(road.kit.Tutorial()->first, 52);
  test::TycoonTouchPlayer player;
  ASSERT_TRUE(road.PlayToResult(player)) << "touches " << player.Touches();
  EXPECT_TRUE(UserManager::IsClearedTutorial(52));
  EXPECT_TRUE(road.kit.Result()->successGame);
  EXPECT_GE(UserManager::user->PlayedStageInfo.at(53).SubStageIndex, 1);
  EXPECT_GE(road.came, 6);
  EXPECT_GE(road.served, road.came - road.left);
}

}  // namespace

namespace {

// Every shipped stage of the chapter, for a player who has reached it with the station levels its
// file expects and its tutorials behind them: the touch player clears it and serves every customer
// who leaves.
TEST(RepairStageRoad, TheTouchPlayerClearsEveryShippedRepairStage) {
  std::vector<int> stages;
  for (int s = 40; s < 60; ++s) stages.push_back(s);
  for (int s = 100; s < 120; ++s) stages.push_back(s);
  for (int stage : stages)
    for (int sub = 0; sub < 3; ++sub) {
      SCOPED_TRACE(std::to_string(stage + 1) + "-" + std::to_string(sub + 1));
      std::vector<int> cleared;
      for (int t = 0; t < 80; ++t) cleared.push_back(t);
      Road road(stage, cleared, sub);
      ASSERT_TRUE(road.entered);
      ASSERT_TRUE(road.kit.Start());
      test::TycoonTouchPlayer player;
      ASSERT_TRUE(road.PlayToResult(player));
      EXPECT_TRUE(road.kit.Result()->successGame) << "score " << road.kit.score()->RoundedScore() << " goal "
                                                   << road.kit.session()->GoalValue();
      EXPECT_GE(road.served, road.came - road.left);
      EXPECT_TRUE(road.kit.session()->failCalls.empty());
    }
}

}  // namespace
