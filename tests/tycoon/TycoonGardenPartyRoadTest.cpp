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
#include "profile/User.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonUpgradeInformation.h"

namespace {

using Kit = test::TycoonSessionKit;

struct Road {
  const char* stage;
  int stageIndex;
  int tutorial;
  std::vector<int> cleared;
};

// The shipped tables and stage files in place of the kit's empty ones.
void UseShippedTables() {
  for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"})
    engine::Resources::RemoveText(std::string("TextAssets/TycoonCVData/") + table);
  TycoonCVDataLoader::TycoonObjectDataList.clear();
}

void PlayShipped(const Road& road) {
  Kit kit;
  UseShippedTables();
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

// Every shipped stage of the chapter, each sub-stage, for a player whose stations stand at the levels
// the stage file expects and who has seen the chapter's tutorials: the touch player clears it.
TEST(GardenPartyStageRoad, EveryShippedStageClearsWithTheToolsItExpects) {
  for (int first : {160, 220})
    for (int stage = first; stage < first + 20; ++stage)
      for (int sub = 0; sub < 3; ++sub) {
        SCOPED_TRACE(testing::Message() << stage + 1 << "-" << sub + 1);
        Kit kit;
        UseShippedTables();
        Kit::Profile profile;
        profile.currentStageIndex = stage;
        profile.clearedTutorials = {7, 26, 27, 28, 68, 69, 70, 71, 72, 73, 74};
        User& user = kit.Player(profile);
        user.TycoonUpgradeInfo.clear();
        for (int t = static_cast<int>(TycoonObjectType::GARDENPARTY_shrimp);
             t <= static_cast<int>(TycoonObjectType::GARDENPARTY_cakeCreator); ++t) {
          TycoonUpgradeInformation info;
          info.type = static_cast<TycoonObjectType>(t);
          info.level = TycoonStageDataLoader::GetToolUpgradeLevel(info.type, stage, sub);
          user.TycoonUpgradeInfo.push_back(info);
        }
        ASSERT_TRUE(kit.Enter(stage, sub));
        engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
        ASSERT_TRUE(kit.Start());
        test::TycoonTouchPlayer player;
        ASSERT_TRUE(kit.Play(player, [&] { return kit.Result() != nullptr || kit.Offer() != nullptr; }, 400));
        ASSERT_NE(kit.Result(), nullptr) << "no continue offer: score " << kit.score()->score << " of "
                                         << kit.score()->MyGoalCount;
        EXPECT_TRUE(kit.Result()->successGame);
      }
}

}  // namespace
