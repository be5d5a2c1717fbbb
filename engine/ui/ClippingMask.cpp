/*
 * Places the mask's round hole in the world and tests points against it.
 */
#include "engine/ui/ClippingMask.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine::ui {

void ClippingMask::PlaceAt(const Transform& target) { PlaceAt(target.position().xy()); }

void ClippingMask::PlaceAt(Vec2 worldXY) {
  const Vec3 current = transform()->position();
  transform()->SetPosition({worldXY.x, worldXY.y, current.z});
}

Vec2 ClippingMask::centre() const { return transform()->position().xy(); }

float ClippingMask::WorldRadius() const {
  const Vec3 scale = transform()->lossyScale();
  // A radius of 100 at scale (2, -3) gives 300; fabs keeps the radius positive on a mirrored
  // object.
  return radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool ClippingMask::Uncovers(Vec2 worldXY) const {
  // A closed mask covers nothing, so every point counts as uncovered.
  if (!IsOpen()) return true;
  return (worldXY - centre()).Magnitude() <= WorldRadius();
}

}  // namespace engine::ui
