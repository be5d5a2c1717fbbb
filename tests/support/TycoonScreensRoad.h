#pragma once
// The road of one tycoon game from the lobby to an upgrade, for a returning player at stage 11: the
// lobby's tycoon button, the start screen with its stage list and a booster bought and equipped, the
// curtain and the banner, the stage played by the touch player, the result paying, the cooking
// upgrade screen, and home. Every step is a tap at the object's screen position; the headless road
// taps through the engine's input and the window road clicks the mouse, through the `Tapper` each
// gives. With QUILLBIT_SHOTS_DIR set, each screen is written as --screenshot draws it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/TycoonTouchPlayer.h"

namespace engine {
class GameObject;
}
class TycoonGameResult;
class User;

namespace road_test {

// The roads' returning player: English texts, no pets, signed out, the first three quests cleared and
// no stage played yet; each road adds its own stages, currencies and tutorials.
User& ReturningRoadPlayer();

// What the road ends with, read back from the local save.
struct RoadOutcome {
  int stage10Medals = 0;
  int boosters = 0;
  int jewels = 0;
  int gold = 0;
  int keys = 0;
  int stars = 0;
  int stationLevel = 0;
};

class ScreensRoad {
 public:
  // A tap at a screen point (pixels from the bottom-left), given as the front end delivers it: the
  // press in one frame, the release in the next. `frame` runs one frame of the front end.
  using Tapper = std::function<void(float x, float y)>;
  using Frame = std::function<void()>;
  // A finger pressed at one screen point, moved to another over a few frames, and lifted there.
  using Dragger = std::function<void(float fromX, float fromY, float toX, float toY)>;

  // The drag of the headless road, through the engine's touches.
  static Dragger EngineDrag(test::GameHarness& game);

  // The finger plays the stage as the tap does the screens (none: the engine's touches).
  ScreensRoad(test::GameHarness& game, Tapper tap, Dragger drag, Frame frame,
              test::TycoonTouchPlayer::Finger finger = {});
  ~ScreensRoad();

  // The returning player and the long-lived objects the start-up would have made.
  void SetUp();
  // The road, step by step; fails the test at the first step that does not come.
  void Run();

  // Numbers the road read on the way, for its checks.
  int packPrice = 0;
  int jewelsPaid = 0;
  int upgradePrice = 0;
  std::string upgradedStation;
  int levelBefore = 0;
  RoadOutcome outcome;
  // Whether the stage was played with touches and how many.
  int stageTouches = 0;

 private:
  bool Tap(const engine::GameObject* object, const char* what);
  // Drags the stage list until the entry stands well inside the screen.
  void BringIntoView(const engine::GameObject* entry);
  bool FramesUntil(const std::function<bool()>& done, double seconds);
  void Frames(double seconds);
  void Shot(const char* name);

  test::GameHarness& game_;
  Tapper tap_;
  Dragger drag_;
  Frame frame_;
  test::TycoonTouchPlayer::Finger finger_;
};

}  // namespace road_test
