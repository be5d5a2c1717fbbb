#pragma once
// Per-engine state of the UI kit's touch routing (see engine/ui/UIInput.h): the block, the press-sound
// hook and the presses waiting for their release. A fresh engine starts with none of them.
#include <functional>
#include <map>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine::ui {

class Button;

class TouchRouter {
 public:
  static TouchRouter& Current();
  // The current engine's router when it has one (never makes one).
  static TouchRouter* Find();

  void Step(float scaledDt, float unscaledDt);

  bool blocked = false;
  std::function<void(const Button&)> pressSound;

 private:
  void Began(int finger, Vec2 position);
  void Ended(int finger, Vec2 position);

  std::map<int, Ref<Button>> pressed_;  // finger -> button pressed and not yet released
};

}  // namespace engine::ui
