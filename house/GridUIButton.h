#pragma once
// A button standing in the house world (its collider on "OnGridUI"): a tap calls the named handler
// of its target, with the object's "touch" animation when it has an animator.
#include <string>

#include "engine/Component.h"

class GridUIButton : public engine::Component {
 public:
  engine::Component* target = nullptr;
  std::string method;

  // Nothing without a target or a handler name.
  void Doing();
  void TouchAnimation();
};
