/*
 * Answers ray and overlap queries in world space, working out centre and radius from the transform
 * on each call, so a moved or rescaled object needs no update here.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

Vec3 SphereCollider::WorldCentre() const { return transform()->TransformPoint(center_); }

float SphereCollider::WorldRadius() const {
  const Vec3 scale = transform()->lossyScale();
  return radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

bool SphereCollider::IntersectRay(const Ray& ray, float& distance) const {
  const float radius = WorldRadius();
  const Vec3 fromCentre = ray.origin - WorldCentre();
  const float c = fromCentre.SqrMagnitude() - radius * radius;
  if (c < 0) return false;  // the origin is inside
  // The quadratic is solved with a leading coefficient of 1, so the ray's direction must have unit
  // length.
  const float b = Vec3::Dot(fromCentre, ray.direction);
  if (b > 0) return false;  // pointing away
  const float discriminant = b * b - c;
  if (discriminant < 0) return false;
  // From 5 away, straight at a radius of 1: b = -5, c = 24, discriminant 1, distance 4.
  distance = std::max(0.0f, -b - std::sqrt(discriminant));
  return true;
}

bool SphereCollider::OverlapsSphere(Vec3 centre, float radius) const {
  const float reach = WorldRadius() + radius;
  // Comparing squares avoids a root; spheres that just touch count as overlapping.
  return (centre - WorldCentre()).SqrMagnitude() <= reach * reach;
}

}  // namespace engine
