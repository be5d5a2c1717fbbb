#pragma once
// Passes an animation event on to the actions set on the object, in their order.
#include <functional>
#include <vector>

#include "engine/Component.h"

class AnimationEventListener : public engine::Component {
 public:
  std::vector<std::function<void()>> _onEvent;

  const engine::HandlerTable& Handlers() const override;
  void OnEvent();
};
