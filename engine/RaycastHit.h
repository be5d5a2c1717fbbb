#pragma once
// What a ray hit: the point, the distance along the ray and the collider (with its object, tag and
// layer through the collider's game object).
#include <string>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
  Vec3 point;
  float distance = 0;
  Collider* collider = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
  // The hit object's layer number, or -1 for no hit.
  int layer() const;
  // The hit object's tag; empty for no hit.
  std::string tag() const;
};

}  // namespace engine
