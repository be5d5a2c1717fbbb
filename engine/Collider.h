#pragma once
// Base of the shapes rays and overlaps test. A collider takes its object's layer and tag; a disabled
// collider (or one on an inactive object) is never hit. Rays start outside what they hit: a collider
// around a ray's origin is not hit by it.
#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"

namespace engine {

class Collider : public Component {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Hit test of a ray against this collider alone, up to maxDistance. Fills `hit` on a hit; it does
  // not look at the enabled flag or the layer (callers that ask about one collider mean it).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
  // True when any part of the shape lies within `radius` of `centre`.
  virtual bool OverlapsSphere(Vec3 centre, float radius) const = 0;
  // True when the collider takes part in physics queries now.
  bool IsLive() const { return isActiveAndEnabled(); }

 protected:
  // Distance along the (unit) ray to the first point of the shape, when the origin is outside it.
  virtual bool IntersectRay(const Ray& ray, float& distance) const = 0;
};

}  // namespace engine
