// The flower pot and seafood chapters' first stages and water (drink) stages played headless on the
// shipped stage files and balance tables: the session's first-play tutorial led through the overlay,
// the touch player serving every customer to the cleared result.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "profile/UserManager.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/chapters/LayeredPlateItemController.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

using Kit = test::TycoonSessionKit;

struct Road {
  int stageIndex;
  int tutorial;
  // Every station of the chapter open at this stage.
  bool allOpen;
};

void PlayRoad(const Road& road) {
  SCOPED_TRACE("stage " + std::to_string(road.stageIndex + 1) + "-1");
  Kit kit;
  // The shipped balance tables, not the kit's empty ones.
  for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"})
    engine::Resources::RemoveText(std::string("TextAssets/TycoonCVData/") + table);
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  kit.Player(road.stageIndex);
  ASSERT_TRUE(kit.Enter(road.stageIndex, 0));
  // The overlay the house leaves behind.
  engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
  kit.harness().Step();
  auto* controller = dynamic_cast<LayeredPlateItemController*>(kit.session()->controller);
  ASSERT_TRUE(controller);
  if (road.allOpen) {
    for (engine::GameObject* station : controller->stations) EXPECT_TRUE(station->activeSelf()) << station->name();
    EXPECT_TRUE(controller->processingCreator->gameObject()->activeSelf());
    EXPECT_TRUE(controller->autoCreator->gameObject()->activeSelf());
  }
  ASSERT_TRUE(kit.Start());
  ASSERT_EQ(kit.Tutorial(), std::make_optional(std::make_pair(road.tutorial, road.tutorial == 20 ? 3.0f : 0.0f)));
  test::TycoonTouchPlayer player;
  ASSERT_TRUE(kit.Play(player, [&] { return kit.Result() != nullptr; }, 400))
      << "touches " << player.Touches() << ", overlay touches " << player.OverlayTouches();
  EXPECT_TRUE(UserManager::IsClearedTutorial(road.tutorial)) << "the tutorial was led through";
  EXPECT_GT(player.OverlayTouches(), 0);
  EXPECT_TRUE(kit.Result()->successGame) << "score " << kit.Result()->score;
  EXPECT_TRUE(kit.session()->failCalls.empty());
}

TEST(PlantsStageRoad, TheFirstFlowerPotStageThenTheWaterStageAreClearedByTouches) {
  PlayRoad({20, 20, false});
  PlayRoad({37, 54, true});
}

TEST(SeafoodStageRoad, TheFirstSeafoodStageThenTheDrinkStageAreClearedByTouches) {
  PlayRoad({140, 61, false});
  PlayRoad({146, 67, true});
}

}  // namespace
