// Shipped garden party stages played to their result by the touch player, headless: the shipped stage
// files and balance tables, the chapter's first-play tutorial led through the overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "profile/UserManager.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

using Kit = test::TycoonSessionKit;

struct Road {
  const char* stage;
  int stageIndex;
  int tutorial;
  std::vector<int> cleared;
};

void PlayShipped(const Road& road) {
  Kit kit;
  // The shipped tables and stage files in place of the kit's empty ones.
  for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"})
    engine::Resources::RemoveText(std::string("TextAssets/TycoonCVData/") + table);
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  Kit::Profile profile;
  profile.currentStageIndex = road.stageIndex;
  profile.clearedTutorials = road.cleared;
  kit.Player(profile);
  ASSERT_TRUE(kit.Enter(road.stageIndex, 0)) << road.stage;
  engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
  ASSERT_TRUE(kit.Start());
  test::TycoonTouchPlayer player;
  ASSERT_TRUE(kit.Play(player, [&] { return kit.Result() != nullptr; }, 200)) << "the stage reaches its result";
  EXPECT_TRUE(UserManager::IsClearedTutorial(road.tutorial)) << "tutorial " << road.tutorial;
  EXPECT_GT(player.OverlayTouches(), 0);
  EXPECT_TRUE(kit.Result()->successGame) << road.stage << ": score " << kit.score()->score << " of "
                                         << kit.score()->MyGoalCount;
  EXPECT_TRUE(kit.session()->failCalls.empty());
}

TEST(GardenPartyStageRoad, TheFirstStageOfTheChapterWithItsFirstTutorial) {
  PlayShipped({"161-1", 160, 68, {}});
}

TEST(GardenPartyStageRoad, AStageWithEveryStationAndFourGarnishes) {
  PlayShipped({"225-1", 224, 74, {68, 69, 70, 71, 72, 73}});
}

}  // namespace
