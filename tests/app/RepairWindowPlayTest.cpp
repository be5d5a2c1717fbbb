// The repair chapter played with the mouse in the window under a private Xvfb display: clicks where
// the main camera shows the stations make a board on stage 41-1 and hand it to its customer.
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/WindowFrontEnd.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "tests/app/WindowEvents.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/tycoon/TycoonRepairChapter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The suite shares one display; each test gets its own kit and window, and the window draws and
// feeds the kit's engine.
class RepairWindowPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = std::make_unique<test::VirtualDisplay>(); }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!display_->started()) GTEST_SKIP() << "window test skipped: " << display_->error();
    kit_ = std::make_unique<test::TycoonSessionKit>();
    window_ = std::make_unique<app::WindowFrontEnd>(kit_->harness().engine());
    std::string error;
    ASSERT_TRUE(window_->Open(error)) << error;
    Frames(2);
  }
  void TearDown() override {
    // The window refers to the kit's engine, so it is destroyed first. After a skipped SetUp both
    // pointers are null and the resets do nothing.
    window_.reset();
    kit_.reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) window_->Frame(kFrame);
  }
  bool FramesUntil(const std::function<bool()>& predicate, double seconds) {
    // The deadline is in the engine's game time, so the loop relies on the frames to advance that
    // clock. The predicate is tested before the deadline, so a condition met by the last frame
    // still returns true.
    const double end = kit_->harness().engine().time().time + seconds;
    while (!predicate()) {
      if (kit_->harness().engine().time().time >= end) return false;
      window_->Frame(kFrame);
    }
    return true;
  }
  // A click in the window where the main camera shows the scene object at the path.
  void ClickOn(const std::string& path) {
    engine::GameObject* object = kit_->harness().Find("TycoonGame/" + path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(object->transform()->position());
    const int x = static_cast<int>(screen.x), y = engine::Screen::height - 1 - static_cast<int>(screen.y);
    const apptest::WindowEvents events{window_->window()};
    events.Button(true, x, y);
    // This frame separates the press from the release, so the game handles them in different
    // frames; the three after the release let its effects run.
    Frames(1);
    events.Button(false, x, y);
    Frames(3);
  }

  static std::unique_ptr<test::VirtualDisplay> display_;
  std::unique_ptr<test::TycoonSessionKit> kit_;
  std::unique_ptr<app::WindowFrontEnd> window_;
};

std::unique_ptr<test::VirtualDisplay> RepairWindowPlay::display_;

TEST_F(RepairWindowPlay, ClicksMakeAndServeABoardOnTheFirstRepairStage) {
  test::TycoonSessionKit& kit = *kit_;
  repair_test::ShippedTables(kit);
  test::TycoonSessionKit::Profile profile;
  // Stage indexes count from zero: 40 with sub-index 0 is stage 41-1.
  profile.currentStageIndex = 40;
  // Tutorials 0 to 79 are listed as cleared, and the profile is handed over before the stage is
  // entered.
  for (int t = 0; t < 80; ++t) profile.clearedTutorials.push_back(t);
  kit.Player(profile);
  ASSERT_TRUE(kit.Enter(40, 0));
  kit.session()->GameStart();
  ASSERT_TRUE(FramesUntil([&] { return kit.session()->IsGame; }, 10));
  int slot = -1;
  ASSERT_TRUE(FramesUntil(
      [&] {
        // The loop does not stop at the first match, so with several customers waiting the highest
        // slot is taken. While none waits, slot stays -1 and the frames go on.
        for (int i = 0; i < kit.SlotCount(); ++i)
          if (kit.Customer(i).inUse && !kit.Customer(i).walking) slot = i;
        return slot >= 0;
      },
      20));
  ASSERT_EQ(kit.Customer(slot).order.front(), "-1|1|0|0|0") << "41-1 opens with a wood board";

  auto* controller = dynamic_cast<RepairItemController*>(kit.session()->controller);
  ASSERT_NE(controller, nullptr);
  ClickOn("WoodSource");
  // Checked straight after the click, so a click that missed fails here and not as a timeout in
  // the wait for level 1 below.
  ASSERT_TRUE(controller->fixers[0]->IsExpsure()) << "the click put wood on the bench";
  ASSERT_TRUE(FramesUntil([&] { return controller->fixers[0]->level == 1; }, 10));
  ClickOn("Bench0/Item0");
  // The click on the finished item must have moved it to the first setting place; serving it below
  // empties this Data again.
  ASSERT_EQ(controller->settingPlace[0]->childItem->Data, "1|0|0");
  ClickOn("Basket0/Item");
  EXPECT_TRUE(kit.Customer(slot).delivered.front()) << "the customer took the board";
  EXPECT_TRUE(controller->settingPlace[0]->childItem->Data.empty());
}

}  // namespace
