// The garden party chapter played by the touch player: its order pictures, its first-play tutorials
// through the overlay, and whole fixture stages.
#include <gtest/gtest.h>

#include <string>

#include "house/SpriteSwitcher.h"
#include "profile/UserManager.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tests/tycoon/TycoonGardenPartyChapter.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/ReceiverQuestMover_GardenParty.h"
#include "tycoon/chapters/ReceiverQuestionUI_GardenParty.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

using namespace garden_test;

// ---- The order pictures.

std::string Drawn(const GardenPartyOrderLooks& looks) {
  auto on = [](const engine::GameObject* object) { return object && object->activeInHierarchy() ? "1" : "0"; };
  auto onLayer = [&](const engine::Component* layer) { return layer ? on(layer->gameObject()) : "0"; };
  return std::string("chicken ") + on(looks.Go_Chicken) + on(looks.Go_ChickenGarnish1) + on(looks.Go_ChickenGarnish2) +
         on(looks.Go_ChickenGarnish3) + on(looks.Go_ChickenGarnish4) + " shrimp " + on(looks.Go_Shrimp) +
         onLayer(looks.ShrimpMain) + onLayer(looks.ShrimpGarnish1) + onLayer(looks.ShrimpGarnish2) + " drink " +
         on(looks.Go_Drink) + " cake " + on(looks.Go_Cake);
}

TEST(TycoonGardenPartyView, BubbleAndMoverDrawWhatEachOrderTextAsks) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  Tycoon_Receiver* slot = chapter.kit.Slot(0);
  auto* bubble = dynamic_cast<ReceiverQuestionUI_GardenParty*>(slot->QuestionUI.at(0));
  auto* mover = dynamic_cast<ReceiverQuestMover_GardenParty*>(slot->QuestionMoveUI.at(0));
  ASSERT_TRUE(bubble && mover);
  const struct {
    const char* order;
    const char* drawn;
  } cases[] = {
      {"1|0|0|0|0|0|0|0|0|0", "chicken 10000 shrimp 0000 drink 0 cake 0"},
      {"1|1|0|1|0|0|0|0|0|0", "chicken 11010 shrimp 0000 drink 0 cake 0"},
      {"1|1|1|1|1|0|0|0|0|0", "chicken 11111 shrimp 0000 drink 0 cake 0"},
      {"0|0|0|0|0|1|0|0|0|0", "chicken 00000 shrimp 1100 drink 0 cake 0"},
      {"0|0|0|0|0|1|1|0|0|0", "chicken 00000 shrimp 1110 drink 0 cake 0"},
      {"0|0|0|0|0|1|1|1|0|0", "chicken 00000 shrimp 1111 drink 0 cake 0"},
      {"0|0|0|0|0|0|0|0|1|0", "chicken 00000 shrimp 0000 drink 1 cake 0"},
      {"0|0|0|0|0|0|0|0|0|1", "chicken 00000 shrimp 0000 drink 0 cake 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    bubble->SetOffCallback();
    bubble->RefreshVal(c.order);
    EXPECT_EQ(Drawn(*bubble), c.drawn);
    mover->SetOffCallback();
    mover->MoveCallback(c.order);
    EXPECT_EQ(Drawn(*mover), c.drawn);
  }
  // The chicken group has no looks; the others show their station's upgrade look.
  bubble->InitCallback();
  EXPECT_EQ(bubble->ShrimpMain->Index, TycoonCV::UpgradeItemSpriteIndex(TycoonObjectType::GARDENPARTY_shrimp));
}

// ---- Tutorials through the overlay, played by the touch player.

TEST(TycoonGardenPartyTutorial, TheFirstPlayTutorialsLeadTheTouchPlayerThroughTheirSteps) {
  const struct {
    int stageIndex, index;
    const char* sequence;
  } cases[] = {
      {160, 68, "0~1_0_0_60_1-1~60"},
      {163, 69, "0~4_0_0_60_1-1~60"},
      {165, 70, "0~6_0_0_60_1-1~60"},
      {164, 71, "0~1_0_0_60_1-1~60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    Options options;
    options.stageIndex = c.stageIndex;
    options.subIndex = 0;
    options.sequence = c.sequence;
    options.overlay = true;
    Chapter chapter(options);
    ASSERT_TRUE(chapter.entered);
    ASSERT_TRUE(chapter.Start());
    ASSERT_TRUE(chapter.kit.Tutorial().has_value());
    EXPECT_EQ(chapter.kit.Tutorial()->first, c.index);
    test::TycoonTouchPlayer player;
    auto* script = dynamic_cast<GardenPartyTutorialManager*>(TycoonGameTutorialManager::Instance());
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(chapter.kit.Play(player, [&] { return UserManager::IsClearedTutorial(c.index); }, 60));
    EXPECT_GT(player.OverlayTouches(), 0);
    switch (c.index) {
      case 68:  // a shrimp frying and the chicken in an oven
        EXPECT_TRUE(chapter.Pan(0).IsExpsure());
        EXPECT_TRUE(chapter.Oven(0).IsExposure);
        EXPECT_EQ(chapter.Oven(0).Data, ChickenDish(0));
        break;
      case 69: {  // the plate taken: the full shrimp plate served to the first customer
        int served = 0;
        for (const TycoonGameQuestionData& order : chapter.kit.Slot(0)->QuestionData) served += order.success ? 1 : 0;
        EXPECT_EQ(served, 1);
        EXPECT_TRUE(chapter.PlateData(0).empty());
        break;
      }
      case 70: EXPECT_TRUE(chapter.controller->cakeCreator->TryingToCoroutine || chapter.Shown("CakeCreator/Item0") == 1); break;
      case 71:  // in the oven; the chop runs while the overlay holds the stage, so its piece may not be ready
        EXPECT_TRUE(chapter.Oven(0).Data == ChickenDish(1) || chapter.Oven(0).Data == ChickenDish(0)) << chapter.Oven(0).Data;
        EXPECT_TRUE(chapter.Board().IsChopping() || chapter.Board().IsExistAndReturnObj());
        break;
    }
    // Then the player plays on: the tutorial's customer is served.
    EXPECT_TRUE(chapter.kit.Play(player, [&] { return chapter.kit.score()->gold > 0; }, 60));
  }
}

}  // namespace
