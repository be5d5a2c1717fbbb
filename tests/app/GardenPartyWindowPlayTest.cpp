// The garden party chapter played with the mouse in the game window on a private X display: clicks
// fry a shrimp, put it on a plate and serve it on shipped stage 161-1.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "app/WindowFrontEnd.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "tests/app/TycoonWindowPlay.h"
#include "tests/support/TycoonSessionKit.h"
#include "tests/support/VirtualDisplay.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/GardenPartyGame_RawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyItemController.h"
#include "tycoon/TycoonGameRawmaterial.h"

namespace {

// Stage 161-1 from the shipped tables, started, for a player who has seen its first tutorial, so the
// stations take the clicks themselves.
class GardenPartyWindowPlay : public apptest::TycoonWindowPlay {
 protected:
  void SetUp() override {
    TycoonWindowPlay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"})
      engine::Resources::RemoveText(std::string("TextAssets/TycoonCVData/") + table);
    TycoonCVDataLoader::TycoonObjectDataList.clear();
    test::TycoonSessionKit::Profile profile;
    profile.currentStageIndex = 160;
    profile.clearedTutorials = {68};
    kit_->Player(profile);
    ASSERT_TRUE(kit_->Enter(160, 0));
    kit_->session()->GameStart();
    ASSERT_TRUE(FramesUntil([&] { return kit_->session()->IsGame; }, 10));
  }
};


TEST_F(GardenPartyWindowPlay, ClicksFryPlateAndServeAShrimp) {
  auto* controller = dynamic_cast<GardenPartyItemController*>(kit_->session()->controller);
  ASSERT_NE(controller, nullptr);
  // The first customer of 161-1 wants a chicken dish and a plain shrimp plate.
  ASSERT_TRUE(FramesUntil([&] { return kit_->CustomersInUse() > 0 && !kit_->Customer(0).walking; }, 20));
  GardenPartyGame_RawmaterialProcessor& pan = *controller->Use_Shrimp_Cookers.at(0);
  ClickOn("ShrimpSource");
  ASSERT_TRUE(pan.IsExpsure()) << "the click started the pan";
  ASSERT_TRUE(FramesUntil([&] { return pan.targetItem && pan.targetItem->Level == 1; }, 10));
  ClickOn("Pan0/Item0");
  GardenPartyGame_SettingPlace& plate = *controller->UseShrimpSettingPlace.at(0);
  ASSERT_EQ(plate.Item->Data, "0|0|0|0|0|1|0|0|0|0");
  EXPECT_FALSE(pan.IsExpsure());
  ClickOn("ShrimpPlate0/Item");
  Frames(10);
  EXPECT_TRUE(plate.Item->Data.empty()) << "served";
  int served = 0;
  for (int i = 0; i < kit_->SlotCount(); ++i)
    for (const TycoonGameQuestionData& order : kit_->Slot(i)->QuestionData) served += order.success ? 1 : 0;
  EXPECT_EQ(served, 1);
}

}  // namespace
