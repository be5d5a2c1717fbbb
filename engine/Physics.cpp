#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

constexpr float kTie = 1e-4f;

// Live colliders on the mask's layers, in creation order.
template <typename Visit>
void ForEachLive(int layerMask, Visit visit) {
  if (!Engine::TryCurrent()) return;
  ForEachObjectOfType<Collider>(true, [&](Collider* collider) {
    // The layer first: it is one bit test, where being active walks up the parents.
    const GameObject* object = collider->gameObject();
    if (Layers::InMask(object->layer(), layerMask) && object->activeInHierarchy() && collider->enabled())
      visit(*collider);
    return true;
  });
}

// True when `candidate` should replace `best`; later colliders win full ties (drawn in front).
bool Nearer(const RaycastHit& candidate, const RaycastHit& best) {
  if (!best.collider) return true;
  if (candidate.distance < best.distance - kTie) return true;
  if (candidate.distance > best.distance + kTie) return false;
  const float candidateZ = candidate.transform()->position().z, bestZ = best.transform()->position().z;
  if (candidateZ < bestZ - kTie) return true;
  if (candidateZ > bestZ + kTie) return false;
  return true;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  RaycastHit best;
  ForEachLive(layerMask, [&](Collider& collider) {
    RaycastHit candidate;
    if (collider.Raycast(ray, candidate, maxDistance) && Nearer(candidate, best)) best = candidate;
  });
  hit = best;
  return best.collider != nullptr;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  ForEachLive(layerMask, [&](Collider& collider) {
    RaycastHit candidate;
    if (collider.Raycast(ray, candidate, maxDistance)) hits.push_back(candidate);
  });
  // Stable and reversed first, so that full ties keep the later-made collider first, as Raycast does.
  std::reverse(hits.begin(), hits.end());
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (std::fabs(a.distance - b.distance) > kTie) return a.distance < b.distance;
    return a.transform()->position().z < b.transform()->position().z - kTie;
  });
  return hits;
}

bool Physics::CheckSphere(Vec3 centre, float radius, int layerMask) {
  bool found = false;
  ForEachLive(layerMask, [&](Collider& collider) { found = found || collider.OverlapsSphere(centre, radius); });
  return found;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, int layerMask) {
  std::vector<Collider*> found;
  ForEachLive(layerMask, [&](Collider& collider) {
    if (collider.OverlapsSphere(centre, radius)) found.push_back(&collider);
  });
  return found;
}

}  // namespace engine
