#pragma once
// A finger that plays a tycoon stage. Before each frame it looks at the customers' open orders and at
// the stations, and touches one screen point: a world point turned to the screen through the camera
// that looks at it, then handed to the engine's input as a touch that begins in one frame and ends in
// the next. It never calls a station; what a touch does is the game's own business.
//
// The tutorial overlay comes first: a big button that takes touches is touched where it stands (twice
// for a double touch), a step that waits for any touch gets one at the screen's centre.
//
// What to touch among the stations is a plan's choice. Each chapter registers its plan in a file of its
// own (TouchPlan<Chapter>.cpp) with a static TouchPlans::Registrar; a chapter without one is played by
// the generic plan, which knows the station bases only. The lists the player reads are found once per
// stage and reused, so a frame allocates nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"

class TycoonGameManager;
class TycoonGameObjectCreator;
class TycoonGameRawmaterialProcessor;
class TycoonGameSettingPlace;
class TycoonGameUserTouchObject;
class Tycoon_Receiver;
namespace engine {
class GameObject;
}

namespace test {

// What the player sees of a stage. The station lists hold every station of the scene, in scene
// order; a plan skips those that are not shown.
struct TouchBoard {
  struct Order {
    int slot = 0;
    int entry = 0;
    const std::string* data = nullptr;
  };
  // The undelivered entries of the customers standing at the counter.
  std::vector<Order> orders;
  std::vector<Tycoon_Receiver*> customers;
  std::vector<TycoonGameObjectCreator*> creators;
  std::vector<TycoonGameRawmaterialProcessor*> cookers;
  std::vector<TycoonGameSettingPlace*> places;
  std::vector<TycoonGameUserTouchObject*> sources;
  double time = 0;

  // Whether an open order entry equals the text.
  bool Wants(std::string_view data) const;
  // Shown on screen (active in the hierarchy).
  static bool Shown(const engine::GameObject* object);
};

class TouchPlan {
 public:
  virtual ~TouchPlan() = default;
  // The object to touch now, or null to wait a frame. Touching the same object again at once makes a
  // double touch.
  virtual engine::GameObject* Next(const TouchBoard& board) = 0;
};

// The station bases' plan: serves what a serving place holds when a customer wants it, then ready
// items of creators whose texts it was told, takes done food off the cookers while a place is free,
// throws burnt food away with a double touch, and feeds idle cookers from the raw-material sources
// while customers wait for more than the places hold.
class GenericTouchPlan : public TouchPlan {
 public:
  // The text each creator's items are delivered as, by the creator's type.
  using Made = std::vector<std::pair<TycoonObjectType, std::string>>;
  GenericTouchPlan() = default;
  explicit GenericTouchPlan(Made made) : made_(std::move(made)) {}
  engine::GameObject* Next(const TouchBoard& board) override;

 protected:
  // The text a creator's items are delivered as; null when unknown (its items are left alone).
  virtual const std::string* MadeData(const TycoonGameObjectCreator& creator) const;
  engine::GameObject* ServePlace(const TouchBoard& board) const;
  engine::GameObject* ServeCreated(const TouchBoard& board) const;
  engine::GameObject* TakeFromCooker(const TouchBoard& board);
  engine::GameObject* FeedCooker(const TouchBoard& board) const;

 private:
  Made made_;
  // The burnt item of the first touch of a double touch.
  engine::GameObject* discarding_ = nullptr;
};

class TouchPlans {
 public:
  using Factory = std::unique_ptr<TouchPlan> (*)();
  // Put one at namespace scope in a chapter's plan file:
  //   const test::TouchPlans::Registrar kCook(TycoonGameType::CookGame, [] { ... });
  struct Registrar {
    Registrar(TycoonGameType chapter, Factory factory) { Register(chapter, factory); }
  };
  // Returns the factory it replaces (null when none), so a test can put it back.
  static Factory Register(TycoonGameType chapter, Factory factory);
  // The chapter's registered plan, else the generic one.
  static std::unique_ptr<TouchPlan> Make(TycoonGameType chapter);
};

class TycoonTouchPlayer {
 public:
  // Frames a finger leaves between lifting and the next touch, so the stage has moved on.
  static constexpr int SettleFrames = 3;

  // Without a plan: the registered plan of the entered chapter, chosen when the stage is first seen.
  explicit TycoonTouchPlayer(std::unique_ptr<TouchPlan> plan = nullptr);
  ~TycoonTouchPlayer();

  // Call before every frame: ends the touch of the last frame, or begins the next one.
  void BeforeFrame();

  // Frames this finger leaves (SettleFrames unless told): a slower finger plays at a person's pace.
  int settleFrames = SettleFrames;
  // Told of every touch the finger hands to the input, as it hands it (a recorder keeps them).
  std::function<void(engine::Vec2, engine::TouchPhase)> onTouch;
  // How a touch reaches the game: a screen point pressed (down) or lifted. By default the engine's
  // input gets a touch; a window test clicks the mouse there instead.
  using Finger = std::function<void(engine::Vec3 screen, bool down)>;
  void SetFinger(Finger finger) { finger_ = std::move(finger); }

  int Touches() const { return touches_; }
  int OverlayTouches() const { return overlayTouches_; }
  const TouchBoard& Board() const { return board_; }

 private:
  bool Refresh();
  bool TouchOverlay();
  void Begin(engine::Vec3 screen);

  void Lift();

  std::unique_ptr<TouchPlan> plan_;
  Finger finger_;
  TouchBoard board_;
  engine::Ref<TycoonGameManager> session_;
  bool touching_ = false;
  engine::Vec3 point_{};
  int wait_ = 0;
  int touches_ = 0;
  int overlayTouches_ = 0;
};

}  // namespace test
