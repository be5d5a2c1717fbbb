#pragma once
// A sphere in the object's local space; its world radius is the radius times the largest absolute
// scale of the transform.
#include "engine/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { center_ = center; }
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

  Vec3 WorldCentre() const;
  float WorldRadius() const;
  bool OverlapsSphere(Vec3 centre, float radius) const override;

 protected:
  bool IntersectRay(const Ray& ray, float& distance) const override;

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
};

}  // namespace engine
