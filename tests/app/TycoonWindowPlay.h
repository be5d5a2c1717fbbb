#pragma once
// A tycoon chapter played with the mouse in the game window under a private Xvfb display: the tycoon
// kit's engine drawn and fed by the window front end, and clicks where the main camera shows a scene
// object.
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
#include "tests/support/TycoonSessionKit.h"
#include "tests/support/VirtualDisplay.h"

namespace apptest {

class TycoonWindowPlay : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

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
  // A click in the window where the main camera shows the scene object at the path.
  void ClickOn(const std::string& path) {
    engine::GameObject* object = kit_->harness().Find("TycoonGame/" + path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(object->transform()->position());
    const int x = static_cast<int>(screen.x), y = engine::Screen::height - 1 - static_cast<int>(screen.y);
    const WindowEvents events{window_->window()};
    events.Button(true, x, y);
    Frames(1);
    events.Button(false, x, y);
    Frames(3);
  }

  static inline std::unique_ptr<test::VirtualDisplay> display_;
  std::unique_ptr<test::TycoonSessionKit> kit_;
  std::unique_ptr<app::WindowFrontEnd> window_;
};

}  // namespace apptest
