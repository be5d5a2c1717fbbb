/*
 * Looks up the hit object's details through its collider, with a null, -1 or empty answer when
 * there is no collider, so a miss can be queried too.
 */
#include "engine/RaycastHit.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
int RaycastHit::layer() const { return collider ? collider->gameObject()->layer() : -1; }
std::string RaycastHit::tag() const { return collider ? collider->gameObject()->tag() : std::string(); }

}  // namespace engine
