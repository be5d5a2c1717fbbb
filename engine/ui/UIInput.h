#pragma once
// Touch routing of the sprite UI kit. Each frame, in the kits' step, every touch (or, with no touch,
// the left mouse button) is cast as a ray through the UI camera (Camera::ui(); with none, the standard
// UI view: orthographic, size = screen height / 2, at z -1500, far clip 3000) against the "UI" layer.
// The nearest collider takes the touch: when it is a button's, that button gets it; any other
// collider (a backdrop, an input blocker) swallows it. Rows of a scroll list outside its viewable
// area are passed over. The global block stops all of it.
#include "engine/Math.h"
#include "engine/RaycastHit.h"

namespace engine::ui {

class Button;

struct UIInput {
  // The global input block: while on, no touch reaches any button and presses in progress are dropped.
  static void SetBlocked(bool blocked);
  static bool IsBlocked();

  // The nearest "UI" collider under a screen point through the UI camera, within its far clip.
  static bool HitTest(Vec2 screenPoint, RaycastHit& hit);
  // The button that a touch at the screen point would reach, or null (nothing there, or swallowed).
  static Button* ButtonAt(Vec2 screenPoint);

  // The UI world point under a screen point, on the z = 0 plane of the UI camera's view.
  static Vec3 ScreenToUIWorld(Vec2 screenPoint);

  // Makes sure the current engine routes touches (buttons call it when they wake).
  static void EnsureRouting();
};

}  // namespace engine::ui
