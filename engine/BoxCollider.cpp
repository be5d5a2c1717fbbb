/*
 * Tests a box against rays and spheres by measuring along the box's own three axes. World turns
 * the local box into a world centre, unit axes and half lengths, and both tests work from that,
 * computed afresh on each call so that it follows the transform.
 */
#include "engine/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Transform.h"

namespace engine {

BoxCollider::WorldBox BoxCollider::World() const {
  const Transform& t = *transform();
  const Quaternion rotation = t.rotation();
  const Vec3 scale = t.lossyScale();
  WorldBox box;
  box.centre = t.TransformPoint(center_);
  box.axes[0] = rotation * Vec3{1, 0, 0};
  box.axes[1] = rotation * Vec3{0, 1, 0};
  box.axes[2] = rotation * Vec3{0, 0, 1};
  // fabs keeps the half length positive under a mirroring scale: size 2 at scale -3 gives 3.
  box.half[0] = std::fabs(size_.x * scale.x) * 0.5f;
  box.half[1] = std::fabs(size_.y * scale.y) * 0.5f;
  box.half[2] = std::fabs(size_.z * scale.z) * 0.5f;
  return box;
}

bool BoxCollider::IntersectRay(const Ray& ray, float& distance) const {
  const WorldBox box = World();
  const Vec3 toCentre = box.centre - ray.origin;
  float enter = -Collider::kInfinity, leave = Collider::kInfinity;
  for (int i = 0; i < 3; ++i) {
    const float e = Vec3::Dot(box.axes[i], toCentre);
    const float f = Vec3::Dot(box.axes[i], ray.direction);
    if (box.half[i] <= 0 && std::fabs(f) <= 1e-9f) return false;  // edge-on to a flat side, or scaled to nothing
    if (std::fabs(f) > 1e-9f) {
      // Distances at which the ray crosses the two faces on this axis: e 5, half 1 and f 1 give 4
      // and 6. A negative f reverses them, hence the swap.
      float t1 = (e - box.half[i]) / f, t2 = (e + box.half[i]) / f;
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      leave = std::min(leave, t2);
      if (enter > leave) return false;
    } else if (std::fabs(e) > box.half[i]) {
      return false;  // parallel to this slab and outside it
    }
  }
  if (leave < 0 || enter < 0) return false;  // behind the origin, or the origin is inside
  distance = enter;
  return true;
}

bool BoxCollider::OverlapsSphere(Vec3 centre, float radius) const {
  const WorldBox box = World();
  const Vec3 offset = centre - box.centre;
  float outside = 0;
  for (int i = 0; i < 3; ++i) {
    const float along = Vec3::Dot(box.axes[i], offset);
    const float beyond = std::fabs(along) - box.half[i];
    // Only the part past a face counts: 3 and 4 beyond on two axes sum to 25, which a sphere of
    // radius 5 just touches.
    if (beyond > 0) outside += beyond * beyond;
  }
  return outside <= radius * radius;
}

}  // namespace engine
