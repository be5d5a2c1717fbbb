#pragma once
// The broken heart over a like-mode customer whose patience fell below half. Its animator's "on"
// clip ends with an event that calls AnimationEndCallback.
#include "engine/Component.h"

namespace engine {
class Animator;
}

class LikeFailEffect : public engine::Component {
 public:
  engine::Animator* anim = nullptr;

  void Play();
  void AnimationEndCallback();

  const engine::HandlerTable& Handlers() const override;
};
