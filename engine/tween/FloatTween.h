#pragma once
// Drives a float through a getter and a setter (a camera's ortho size, a backdrop's alpha, a bar's
// value). The getter is read once, when the tween starts.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class FloatTween final : public Tween {
 public:
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;
  FloatTween(Getter getter, Setter setter, float end, float duration);
  // From a fixed start value, no getter.
  FloatTween(float start, Setter setter, float end, float duration);

 protected:
  void Capture() override;
  void Apply(float eased, bool atEnd) override;

 private:
  Getter getter_;
  Setter setter_;
  float start_ = 0;
  float end_;
};

}  // namespace engine
