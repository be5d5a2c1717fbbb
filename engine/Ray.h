#pragma once
// A half-line from an origin along a unit direction, as cameras make them for touches.
#include "engine/Math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};

  Ray() = default;
  // The direction is normalised.
  Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
