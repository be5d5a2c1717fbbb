#pragma once
// The desktop pointer as the game's one finger: a held left button is touch 0 (began, moved or
// stationary while held, ended), and the mouse values follow it too. Pointer events arrive between
// frames in bursts; the game reads one phase per finger per frame, so a press and a release that land
// in the same frame are handed over in two frames, and moves within a frame fold into one.
#include <deque>

#include "engine/Math.h"

namespace app {

class PointerTouches {
 public:
  // Positions are engine screen points: pixels from the bottom-left corner.
  void Press(engine::Vec2 position);
  void Move(engine::Vec2 position);
  void Release(engine::Vec2 position);
  // Drops a held touch as cancelled (the window lost the pointer mid-drag).
  void Cancel();

  // Injects this frame's share of the queued events into the current engine's input.
  void Flush();

  bool held() const { return held_; }

 private:
  enum class Kind { Press, Move, Release, Cancel };
  struct Event {
    Kind kind;
    engine::Vec2 position;
  };
  std::deque<Event> queue_;
  bool held_ = false;  // as the engine knows it, after the last Flush
  engine::Vec2 last_;  // the touch's last position handed over
};

}  // namespace app
