#pragma once
// A component that cuts what its object's descendants draw to a rectangle (scroll lists, scroll views,
// masked panels). The renderer finds them beside the drawables; nested areas cut each other.
#include <algorithm>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class ClipArea {
 public:
  virtual ~ClipArea() = default;
  // The world rectangle (lower-left and upper-right x, y) descendants are cut to; false while the
  // area cuts nothing (inactive, disabled).
  virtual bool ClipWorldRect(Vec2& min, Vec2& max) const = 0;

 protected:
  // The world box around a local rectangle of `transform`.
  static void WorldBox(const Transform& transform, Vec2 localMin, Vec2 localMax, Vec2& min, Vec2& max) {
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    for (const Vec2 corner : {localMin, localMax, Vec2{localMin.x, localMax.y}, Vec2{localMax.x, localMin.y}}) {
      const Vec3 at = transform.TransformPoint(corner);
      min = {std::min(min.x, at.x), std::min(min.y, at.y)};
      max = {std::max(max.x, at.x), std::max(max.y, at.y)};
    }
  }
};

}  // namespace engine
