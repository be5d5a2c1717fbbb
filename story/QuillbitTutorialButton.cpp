/*
 * Polls for new touches each frame and passes them to a stored target, given by component or by
 * object name. SetValidUserInput chooses the mode: with valid input a touch must hit the collider
 * and goes through ButtonAction, which calls the target, clears it and reports to DefaultCallback.
 * Otherwise a touch anywhere calls the target directly, and DefaultCallback is not used.
 */
#include "story/QuillbitTutorialButton.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

// Screen points where a touch (or the left mouse button) went down this frame.
std::vector<engine::Vec2> NewTouches() {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Touch touch = engine::Input::GetTouch(i); touch.phase == engine::TouchPhase::Began)
      points.push_back(touch.position);
  // The mouse is read only when no touch began, so a press reported both ways in one frame gives
  // no extra point.
  if (points.empty() && engine::Input::GetMouseButtonDown(0)) {
    const engine::Vec3 mouse = engine::Input::mousePosition();
    points.push_back({mouse.x, mouse.y});
  }
  return points;
}

}  // namespace

void QuillbitTutorialButton::Initialize(std::function<void()> callback) { DefaultCallback = std::move(callback); }

void QuillbitTutorialButton::SetValidUserInput(bool state, bool isDoubleTouch) {
  IsValidInput = state;
  IsDoubleTouch = isDoubleTouch;
  // A touch counted for the previous step must not serve as the first half of a double touch in
  // this one.
  touchInputCount = 0;
  if (Go_FingerAnimation) Go_FingerAnimation->SetActive(state);
  if (_collider) _collider->SetEnabled(state);
  if (Go_DoubleTouchUI) Go_DoubleTouchUI->SetActive(isDoubleTouch);
}

void QuillbitTutorialButton::SetCallback(engine::Component* target, const std::string& method) {
  TargetClass = target;
  TargetObjectName.clear();
  TargetMethod = method;
}

void QuillbitTutorialButton::SetCallback(const std::string& objectName, const std::string& method) {
  TargetClass = nullptr;
  TargetObjectName = objectName;
  TargetMethod = method;
}

void QuillbitTutorialButton::SetPosition(engine::Vec3 position) { transform()->SetPosition(position); }

void QuillbitTutorialButton::CallTarget() {
  if (TargetClass) {
    engine::CallHandler(TargetClass, TargetMethod);
  } else if (!TargetObjectName.empty()) {
    // The name is looked up at touch time, so the object may appear after SetCallback; if it is
    // not found, the call is skipped.
    if (engine::GameObject* object = engine::GameObject::Find(TargetObjectName)) object->SendMessage(TargetMethod);
  }
}

void QuillbitTutorialButton::ClearTarget() {
  TargetClass = nullptr;
  TargetObjectName.clear();
  TargetMethod.clear();
}

void QuillbitTutorialButton::Update() {
  const double now = engine::Time::time();
  // A first touch goes stale after 0.5 seconds. With one at 10.0, another at 10.4 brings the count
  // to 2 and acts, while one at 10.6 finds the count back at 0 and becomes a new first touch.
  if (IsDoubleTouch && touchInputCount <= 1 && now - checkTime > DoubleTouchSeconds) touchInputCount = 0;
  for (engine::Vec2 point : NewTouches()) {
    if (IsValidInput) {
      // The overlay stands in the UI camera's view; the house's main camera looks elsewhere.
      const engine::Camera* camera = engine::Camera::ui() ? engine::Camera::ui() : engine::Camera::main();
      engine::RaycastHit hit;
      if (!camera || !_collider ||
          !engine::Physics::Raycast(camera->ScreenPointToRay({point.x, point.y, 0}), hit) ||
          hit.collider != _collider)
        continue;
      ++touchInputCount;
      checkTime = now;
      ButtonAction();
    } else if (HasTarget()) {
      // Without a trigger the touch passes to the target; the action control ends the step.
      CallTarget();
      // The target is used once: a further touch, even in this frame, finds none unless a new one
      // is set.
      ClearTarget();
    }
  }
}

void QuillbitTutorialButton::ButtonAction() {
  if (IsDoubleTouch && touchInputCount <= 1) return;
  if (!DefaultCallback) return;
  // A target without a handler still ends its step: otherwise the overlay would wait forever.
  if (Go_FingerAnimation) Go_FingerAnimation->SetActive(false);
  CallTarget();
  // The target is cleared before DefaultCallback runs, so one that the callback sets for the next
  // step is kept.
  ClearTarget();
  IsDoubleTouch = false;
  touchInputCount = 0;
  DefaultCallback();
}
