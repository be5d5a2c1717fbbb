#pragma once
// The tutorial's big touch button: a target to touch (with the pointing finger), or, without a trigger,
// a spot whose handler any touch calls.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

class QuillbitTutorialButton : public engine::Component {
 public:
  // Two touches on a double-touch button count only when the second follows within this time.
  static constexpr float DoubleTouchSeconds = 0.5f;

  engine::BoxCollider* _collider = nullptr;
  engine::GameObject* Go_FingerAnimation = nullptr;
  engine::GameObject* Go_DoubleTouchUI = nullptr;

  bool IsValidInput = false;
  bool IsDoubleTouch = false;
  engine::Ref<engine::Component> TargetClass;
  std::string TargetObjectName;
  std::string TargetMethod;
  std::function<void()> DefaultCallback;
  int touchInputCount = 0;
  double checkTime = 0;

  void Initialize(std::function<void()> callback);
  void SetValidUserInput(bool state, bool isDoubleTouch);
  void SetCallback(engine::Component* target, const std::string& method);
  void SetCallback(const std::string& objectName, const std::string& method);
  void SetPosition(engine::Vec3 position);
  void ButtonAction();

  void Update() override;

 private:
  bool HasTarget() const { return TargetClass || !TargetObjectName.empty(); }
  void CallTarget();
  void ClearTarget();
};
