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
#include "tests/app/WindowEvents.h"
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

constexpr float kFrame = 1.0f / 60.0f;

class GardenPartyWindowPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = std::make_unique<test::VirtualDisplay>(); }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!display_->started()) GTEST_SKIP() << "window test skipped: " << display_->error();
    kit_ = std::make_unique<test::TycoonSessionKit>();
    // The shipped balance tables and stage file.
    for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"})
      engine::Resources::RemoveText(std::string("TextAssets/TycoonCVData/") + table);
    TycoonCVDataLoader::TycoonObjectDataList.clear();
    test::TycoonSessionKit::Profile profile;
    profile.currentStageIndex = 160;
    profile.clearedTutorials = {68};  // the stations take the clicks themselves
    kit_->Player(profile);
    ASSERT_TRUE(kit_->Enter(160, 0));
    ASSERT_TRUE(kit_->Start());
    window_ = std::make_unique<app::WindowFrontEnd>(kit_->harness().engine());
    std::string error;
    ASSERT_TRUE(window_->Open(error)) << error;
    Frames(2);
  }
  void TearDown() override {
    window_.reset();
    kit_.reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) window_->Frame(kFrame);
  }
  bool FramesUntil(const std::function<bool()>& predicate, double seconds) {
    const double end = kit_->harness().engine().time().time + seconds;
    while (!predicate()) {
      if (kit_->harness().engine().time().time >= end) return false;
      window_->Frame(kFrame);
    }
    return true;
  }
  // A click on the scene object at the path, where the station controller's camera shows it.
  void ClickOn(const std::string& path) {
    engine::GameObject* object = kit_->harness().Find("TycoonGame/" + path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vec3 screen = kit_->session()->controller->myCam->WorldToScreenPoint(object->transform()->position());
    const int x = static_cast<int>(screen.x), y = engine::Screen::height - 1 - static_cast<int>(screen.y);
    apptest::WindowEvents{window_->window()}.Button(true, x, y);
    Frames(1);
    apptest::WindowEvents{window_->window()}.Button(false, x, y);
    Frames(3);
  }

  static std::unique_ptr<test::VirtualDisplay> display_;
  std::unique_ptr<test::TycoonSessionKit> kit_;
  std::unique_ptr<app::WindowFrontEnd> window_;
};

std::unique_ptr<test::VirtualDisplay> GardenPartyWindowPlay::display_;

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
