/*
 * Turns touches, or the mouse when there are none, into button firings. Began fires a press button
 * at once or remembers the button under that finger; Ended fires it only if the release lands on
 * the same one.
 */
#include "engine/ui/TouchRouter.h"

#include "engine/Input.h"
#include "engine/KitState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIInput.h"

namespace engine::ui {

TouchRouter& TouchRouter::Current() { return KitState<TouchRouter>::Get(); }
TouchRouter* TouchRouter::Find() { return KitState<TouchRouter>::Find(); }

void TouchRouter::Step(float, float) {
  if (blocked) {
    // Forgets held presses, so a release after unblocking cannot fire a button pressed before.
    pressed_.clear();
    return;
  }
  const int touches = Input::touchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const Touch touch = Input::GetTouch(i);
      if (touch.phase == TouchPhase::Began) {
        Began(touch.fingerId, touch.position);
      } else if (touch.phase == TouchPhase::Ended) {
        Ended(touch.fingerId, touch.position);
      } else if (touch.phase == TouchPhase::Canceled) {
        pressed_.erase(touch.fingerId);
      }
    }
    return;
  }
  // The mouse stands in for a finger on desktop front ends.
  constexpr int kMouseFinger = -1;
  const Vec2 mouse = Input::mousePosition().xy();
  // Down is handled before up, so a click that starts and ends within one step still fires.
  if (Input::GetMouseButtonDown(0)) Began(kMouseFinger, mouse);
  if (Input::GetMouseButtonUp(0)) Ended(kMouseFinger, mouse);
}

void TouchRouter::Began(int finger, Vec2 position) {
  pressed_.erase(finger);
  Button* button = UIInput::ButtonAt(position);
  if (!button) return;
  if (button->fireOn() == ButtonFire::OnPress) {
    button->Fire();
  } else {
    pressed_[finger] = button;
  }
}

void TouchRouter::Ended(int finger, Vec2 position) {
  const auto it = pressed_.find(finger);
  if (it == pressed_.end()) return;
  // The reference may be empty by now; without the null test below, a release over no button would
  // compare equal to it.
  Button* pressed = it->second.get();
  pressed_.erase(it);
  // A tap: released over the same button it was pressed on.
  if (pressed && UIInput::ButtonAt(position) == pressed) pressed->Fire();
}

}  // namespace engine::ui
