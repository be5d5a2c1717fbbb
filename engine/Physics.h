#pragma once
// Rays and overlap tests against the live colliders of the running engine, filtered by layer mask.
#include <vector>

#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"

namespace engine {

struct Physics {
  static constexpr float kInfinity = Collider::kInfinity;

  // The nearest hit along the ray within maxDistance on the mask's layers. Equal distances go to the
  // collider whose object has the smaller z, then to the later-made one (the one drawn in front).
  // On a miss `hit` is reset to its empty state.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = Layers::kEverything);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = Layers::kEverything);
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = Layers::kEverything);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = Layers::kEverything);
  // True when any live collider on the mask's layers reaches into the sphere.
  static bool CheckSphere(Vec3 centre, float radius, int layerMask = Layers::kEverything);
  static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, int layerMask = Layers::kEverything);
};

}  // namespace engine
