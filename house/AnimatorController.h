#pragma once
// The animator switch: sets a boolean after a delay and reports once the clip of that name has played.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
}

class AnimatorController : public engine::Component {
 public:
  engine::Animator* myAnimator = nullptr;

  void Start() override;
  void SetBool(const std::string& animName, bool _on, float delay, std::function<void()> endCallback);

 private:
  engine::Routine Switch(std::string animName, bool on, float delay, std::function<void()> endCallback);
};
