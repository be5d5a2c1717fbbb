#pragma once
// A sprite button: a packed sprite with a box collider on the "UI" layer that calls a handler by name
// on a target component (engine::CallHandler) when tapped through the UI camera. Each button chooses
// whether the handler runs on the press or on the release (a tap: pressed and released over the same
// button). A disabled button (SetInteractable(false) or the component disabled) still takes the
// touches that land on it and does nothing; a hidden button lets them through.
//
// Awake gives the object a BoxCollider the sprite's size (kept the sprite's size) unless it already
// has one, and puts an object on the "Default" layer on "UI". The shell sets the press-sound hook.
#include <functional>
#include <string>
#include <string_view>

#include "engine/BoxCollider.h"
#include "engine/Ref.h"
#include "engine/ui/PackedSprite.h"

namespace engine::ui {

enum class ButtonFire { OnRelease = 0, OnPress = 1 };

class Button : public PackedSprite {
 public:
  Button() = default;
  explicit Button(std::string spriteName, Vec2 size = {100, 100}) : PackedSprite(std::move(spriteName), size) {}

  // The handler named `handlerName` on `target` runs on each tap.
  void SetHandler(Component* target, std::string handlerName);
  Component* target() const { return target_.get(); }
  const std::string& handlerName() const { return handler_; }
  // Plain code to run on each tap, after the handler (for callers that are not handler tables).
  void SetOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

  ButtonFire fireOn() const { return fireOn_; }
  void SetFireOn(ButtonFire when) { fireOn_ = when; }

  bool interactable() const { return interactable_ && enabled(); }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // The sound name the press-sound hook receives; empty lets the hook choose.
  const std::string& pressSound() const { return pressSound_; }
  void SetPressSound(std::string sound) { pressSound_ = std::move(sound); }

  // Runs a press as a tap does: the press-sound hook, the handler, then the click code. False (and
  // nothing runs) when the button is gone, inactive, hidden or not interactable.
  bool Fire();
  // Number of presses that ran, for tests and tutorials.
  int pressCount() const { return pressCount_; }

  BoxCollider* collider() const { return collider_.get(); }

  // Called before each press of the current engine's buttons; the shell plays the click sound here.
  static void SetPressSoundHook(std::function<void(const Button&)> hook);

  void Awake() override;

 protected:
  void OnSizeChanged() override;
  void OnHiddenChanged() override;

 private:
  Ref<Component> target_;
  std::string handler_;
  std::function<void()> onClick_;
  ButtonFire fireOn_ = ButtonFire::OnRelease;
  bool interactable_ = true;
  std::string pressSound_;
  int pressCount_ = 0;
  Ref<BoxCollider> collider_;
  bool ownsCollider_ = false;
};

}  // namespace engine::ui
