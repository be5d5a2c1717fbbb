// The road of one tycoon game, headless, on the real scenes and the shipped content: from the lobby's
// tycoon button through the start screen, its stage list and a booster, the stage, the result and an
// upgrade, home again, with everything saved.
#include <gtest/gtest.h>

#include "profile/UserManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TycoonScreensRoad.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonItemType.h"

namespace {

TEST(TycoonScreensRoad, FromTheLobbyThroughAStageAndAnUpgradeBackHome) {
  test::GameHarness game;
  road_test::ScreensRoad road(
      game, [&game](float x, float y) { game.Touch(x, y); }, road_test::ScreensRoad::EngineDrag(game),
      [&game] { game.Step(); });
  road.SetUp();
  road.Run();
  if (HasFatalFailure()) return;

  const road_test::RoadOutcome& saved = road.outcome;
  EXPECT_GT(road.stageTouches, 0);
  EXPECT_EQ(saved.stage10Medals, 2) << "stage 10 earns its second medal";
  // 10-2 is the section's bonus stage: it shows no booster slots, and a bonus stage spends no booster,
  // so the pack bought on 11-1 is whole.
  EXPECT_EQ(saved.boosters, 3);
  // A happy-customer bonus stage pays its score in jewels and no gold.
  EXPECT_GT(road.jewelsPaid, 0);
  EXPECT_EQ(saved.jewels, 300 - road.packPrice + road.jewelsPaid);
  EXPECT_EQ(saved.gold, 2000 - road.upgradePrice) << road.upgradedStation;
  EXPECT_EQ(saved.keys, 1) << "10-2 pays no key";
  EXPECT_EQ(saved.stars, 0) << "nor a star";
  EXPECT_EQ(saved.stationLevel, road.levelBefore + 1) << road.upgradedStation;
}

}  // namespace
