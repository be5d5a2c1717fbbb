/*
 * Queues pointer events as they arrive and lets Flush, meant to run once per frame, turn them into
 * touch 0 and mouse input. Flush stops after one press, release or cancel and leaves the rest
 * queued; a held finger with no such change gets Moved or Stationary.
 */
#include "app/PointerTouches.h"

#include "engine/Input.h"

namespace app {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

void PointerTouches::Press(Vec2 position) { queue_.push_back({Kind::Press, position}); }
void PointerTouches::Move(Vec2 position) { queue_.push_back({Kind::Move, position}); }
void PointerTouches::Release(Vec2 position) { queue_.push_back({Kind::Release, position}); }
void PointerTouches::Cancel() { queue_.push_back({Kind::Cancel, last_}); }

void PointerTouches::Flush() {
  bool moved = false;
  Vec2 movedTo = last_;
  while (!queue_.empty()) {
    const Event event = queue_.front();
    if (event.kind == Kind::Move) {
      queue_.pop_front();
      // The mouse follows the pointer even when no button is held.
      Input::InjectMouseMove(event.position);
      if (held_) {
        moved = true;
        movedTo = event.position;
      }
      continue;
    }
    queue_.pop_front();
    if (event.kind == Kind::Press) {
      if (held_) continue;  // a second press without a release: the button is still down
      held_ = true;
      last_ = event.position;
      Input::InjectTouch(0, event.position, TouchPhase::Began);
      Input::InjectMouseButton(0, true, event.position);
    } else {
      // Nothing is held, so the event is dropped and the loop goes on to the next.
      if (!held_) continue;
      held_ = false;
      const Vec2 at = event.kind == Kind::Cancel ? last_ : event.position;
      // Moves folded in this frame are covered by this delta: from x 10, a move to 15 and a
      // release at 18 give one Ended with 8.
      Input::InjectTouch(0, at, event.kind == Kind::Cancel ? TouchPhase::Canceled : TouchPhase::Ended, at - last_);
      Input::InjectMouseButton(0, false, at);
      last_ = at;
    }
    // One phase change per frame; what follows waits for the next frame.
    return;
  }
  if (!held_) return;
  if (moved && (movedTo.x != last_.x || movedTo.y != last_.y)) {
    Input::InjectTouch(0, movedTo, TouchPhase::Moved, movedTo - last_);
    last_ = movedTo;
  } else {
    Input::InjectTouch(0, last_, TouchPhase::Stationary);
  }
}

}  // namespace app
