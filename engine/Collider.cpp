/*
 * Turns a shape's own ray intersection into a filled hit, leaving `hit` untouched on a miss or
 * beyond maxDistance.
 */
#include "engine/Collider.h"

namespace engine {

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  float distance = 0;
  if (!IntersectRay(ray, distance) || distance > maxDistance) return false;
  hit.point = ray.GetPoint(distance);
  hit.distance = distance;
  hit.collider = this;
  return true;
}

}  // namespace engine
