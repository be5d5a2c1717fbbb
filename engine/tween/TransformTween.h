#pragma once
// Moves (world or local position) or scales (local scale) a transform. An axis mask limits the tween
// to some axes: the others keep whatever they hold at each step (so a y-only move keeps x and z).
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class TransformTween final : public Tween {
 public:
  enum class Property { Position, LocalPosition, LocalScale };
  enum Axis : unsigned { kX = 1, kY = 2, kZ = 4, kAll = 7 };

  TransformTween(Transform* transform, Property property, Vec3 end, float duration, unsigned axes = kAll);

 protected:
  void Capture() override;
  void Apply(float eased, bool atEnd) override;

 private:
  Vec3 Read() const;
  void Write(Vec3 v) const;

  Transform* transform_;
  Property property_;
  unsigned axes_;
  Vec3 start_{};
  Vec3 end_;
};

}  // namespace engine
