// The flower pot and seafood scenes in the window under a private Xvfb display: mouse clicks on the
// stations make one plate and a click on it serves the waiting customer.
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
#include "tests/support/TycoonSessionKit.h"
#include "tests/support/VirtualDisplay.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonItemController.h"

namespace {

// Game time handed to the window for each frame; FramesUntil adds it up as well, so a 20 second
// limit comes to about 1200 frames.
constexpr float kFrame = 1.0f / 60.0f;

// The parameter is the number passed to the stage's Chapter, 2 or 4. All tests of the suite share
// one display, while each test builds its own kit and window.
class LayeredPlateWindowPlay : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { display_ = std::make_unique<test::VirtualDisplay>(); }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    // The skip returns from SetUp at once, leaving kit_ and window_ null; TearDown still runs
    // then, and resetting null pointers does nothing.
    if (!display_->started()) GTEST_SKIP() << "window test skipped: " << display_->error();
    kit_ = std::make_unique<test::TycoonSessionKit>();
    window_ = std::make_unique<app::WindowFrontEnd>(kit_->harness().engine());
    std::string error;
    ASSERT_TRUE(window_->Open(error)) << error;
    Frames(2);
  }
  void TearDown() override {
    // The window was built on the kit's engine, so it has to go before the kit does.
    window_.reset();
    kit_.reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) window_->Frame(kFrame);
  }
  bool FramesUntil(const std::function<bool()>& done, double seconds) {
    // Time is the sum of the frame steps, not the engine's clock. The condition is tested before
    // each frame and once more after the last, so one that comes true in the final frame still
    // counts.
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      window_->Frame(kFrame);
    }
    return done();
  }
  void PushButton(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_->window());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // A click in the window where the stations' camera shows the object.
  void ClickOn(const std::string& path) {
    engine::GameObject* object = kit_->harness().Find("TycoonGame/" + path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vec3 screen = kit_->session()->controller->myCam->WorldToScreenPoint(object->transform()->position());
    // Screen y counts up from the bottom and window y down from the top: at a height of 720, a
    // screen y of 559.5 becomes 720 - 1 - 559 = 160.
    const int x = static_cast<int>(screen.x), y = engine::Screen::height - 1 - static_cast<int>(screen.y);
    // Press and release are both queued before a frame runs. The game sees such a quick click over
    // two frames, which the three frames below cover.
    PushButton(true, x, y);
    PushButton(false, x, y);
    Frames(3);
  }

  static std::unique_ptr<test::VirtualDisplay> display_;
  std::unique_ptr<test::TycoonSessionKit> kit_;
  std::unique_ptr<app::WindowFrontEnd> window_;
};

std::unique_ptr<test::VirtualDisplay> LayeredPlateWindowPlay::display_;

TEST_P(LayeredPlateWindowPlay, ClicksMakeAndServeOnePlate) {
  const bool seafood = GetParam() == 4;
  // Sub-stage B of stage 0 (no first-play tutorial), one customer ordering order 1 and waiting.
  kit_->StageFile(0, 1, test::TycoonSessionKit::Stage().Chapter(GetParam()).Limit(120).Sequence("0~1_0_0_60_1-1~60"));
  kit_->Player(0);
  ASSERT_TRUE(kit_->Enter(0, 1));
  ASSERT_TRUE(kit_->Start());
  ASSERT_TRUE(FramesUntil([&] { return kit_->CustomersInUse() == 1 && !kit_->Customer(0).walking; }, 20));
  ClickOn(seafood ? "Dish" : "Flowerpot");
  ClickOn(seafood ? "Main1" : "Color1");
  ClickOn("SettingPlace/Item");
  EXPECT_TRUE(kit_->Customer(0).delivered.at(0));
}

// The lambda's result ends the test's name, so the run with 4 is listed as
// ClicksMakeAndServeOnePlate/Seafood.
INSTANTIATE_TEST_SUITE_P(Scenes, LayeredPlateWindowPlay, ::testing::Values(2, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 4 ? "Seafood" : "Plants");
                         });

}  // namespace
