/*
 * Turns injected input events into the values that game code reads during a frame. The Inject
 * functions only fill pending queues on the current engine's state; BeginFrame drains them, so
 * every reader in that frame sees the same picture. Down and up edges last one frame, while held
 * buttons and keys carry over until released. Fixed steps read key presses from a separate latch,
 * which BeginFixedStep and EndFixedStep must bracket.
 */
#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void InputState::BeginFrame() {
  touches.clear();
  for (int b = 0; b < 3; ++b) mouseDown[b] = mouseUp[b] = false;
  keysDown.clear();
  keysUp.clear();
  wheel = pendingWheel;
  pendingWheel = 0;

  for (const Touch& touch : pendingTouches) {
    // With multi-touch off only the first queued touch is kept; the others are dropped when the
    // queue is cleared.
    if (!multiTouchEnabled && !touches.empty()) break;
    touches.push_back(touch);
  }
  pendingTouches.clear();

  if (pendingMouseMove) mousePosition = pendingMousePosition;
  pendingMouseMove = false;
  // Events apply in order, so a press and release queued for one frame set both edges and leave
  // the button not held.
  for (const auto& event : pendingMouse) {
    if (event.button < 0 || event.button > 2) continue;
    mousePosition = event.position;
    if (event.down) {
      mouseDown[event.button] = true;
      mouseHeld[event.button] = true;
    } else {
      mouseUp[event.button] = true;
      mouseHeld[event.button] = false;
    }
  }
  pendingMouse.clear();

  // The first touch drives the mouse values too.
  if (!touches.empty()) {
    // Applied after the mouse events, so the touch's position and held state win.
    const Touch& first = touches.front();
    mousePosition = first.position;
    if (first.phase == TouchPhase::Began) {
      mouseDown[0] = true;
      mouseHeld[0] = true;
    } else if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) {
      mouseUp[0] = true;
      mouseHeld[0] = false;
    } else {
      mouseHeld[0] = true;
    }
  }

  for (const auto& [key, down] : pendingKeys) {
    if (down) {
      // Only a real change makes an edge: a repeated down for a held key, or an up for one not
      // held, does nothing.
      if (keysHeld.insert(key).second) {
        keysDown.insert(key);
        fixedLatch.insert(key);
      }
    } else if (keysHeld.erase(key)) {
      keysUp.insert(key);
    }
  }
  pendingKeys.clear();
}

void InputState::BeginFixedStep() {
  // The latch survives frames without a fixed step. If a press is followed by a frame with no
  // steps and then one with two, the first step sees it and the second finds the latch empty.
  fixedDown.swap(fixedLatch);
  fixedLatch.clear();
}

void InputState::EndFixedStep() { fixedDown.clear(); }

static InputState& State() { return Engine::Current().input(); }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  // A bad index gives a default Touch, whose phase is Began, so check touchCount first.
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<std::size_t>(index)];
}
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && State().mouseDown[button]; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && State().mouseHeld[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && State().mouseUp[button]; }
Vec3 Input::mousePosition() { return Vec3(State().mousePosition); }
float Input::GetAxis(std::string_view axis) { return axis == "Mouse ScrollWheel" ? State().wheel : 0.0f; }
bool Input::GetKeyDown(KeyCode key) {
  const auto& state = State();
  if (Engine::Current().time().inFixedStep) return state.fixedDown.count(key) > 0;
  return state.keysDown.count(key) > 0;
}
bool Input::GetKey(KeyCode key) { return State().keysHeld.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return State().keysUp.count(key) > 0; }
bool Input::multiTouchEnabled() { return State().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouchEnabled = enabled; }

void Input::InjectTouch(int fingerId, Vec2 position, TouchPhase phase, Vec2 deltaPosition) {
  State().pendingTouches.push_back({fingerId, position, deltaPosition, phase});
}
void Input::InjectMouseButton(int button, bool down, Vec2 position) {
  State().pendingMouse.push_back({position, button, down});
}
void Input::InjectMouseMove(Vec2 position) {
  State().pendingMouseMove = true;
  State().pendingMousePosition = position;
}
// Deltas add up until the next frame, so 1 and then 2 read as 3, whereas a later mouse move
// replaces the earlier one.
void Input::InjectWheel(float delta) { State().pendingWheel += delta; }
void Input::InjectKey(KeyCode key, bool down) { State().pendingKeys.emplace_back(key, down); }

}  // namespace engine
