#pragma once
// A box in the object's local space (centre and size), turned and scaled with the transform. A size of
// 0 along an axis makes a flat box, as screen widgets use.
#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { center_ = center; }
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size) { size_ = size; }

  bool OverlapsSphere(Vec3 centre, float radius) const override;

 protected:
  bool IntersectRay(const Ray& ray, float& distance) const override;

 private:
  struct WorldBox {
    Vec3 centre;
    Vec3 axes[3];
    float half[3];
  };
  WorldBox World() const;

  Vec3 center_{};
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
