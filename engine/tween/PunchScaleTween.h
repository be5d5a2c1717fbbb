#pragma once
// A punch of a transform's local scale: oscillations around the start scale that decay to it and end
// exactly on it (formula in engine/README.md).
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class PunchScaleTween final : public Tween {
 public:
  PunchScaleTween(Transform* transform, Vec3 strength, float duration, int vibrato, float elasticity);

  // The offset from the start value at eased progress u (0 at u = 0 and u = 1).
  static Vec3 Offset(Vec3 strength, float u, int vibrato, float elasticity);

 protected:
  void Capture() override;
  void Apply(float eased, bool atEnd) override;

 private:
  Transform* transform_;
  Vec3 strength_;
  Vec3 start_{};
  int vibrato_;
  float elasticity_;
};

}  // namespace engine
