/*
 * Finds look objects by name anywhere below a component's own transform, for callers that keep the
 * pointers. Both finders return null after logging a failure, so callers must accept null.
 */
#include "tycoon/chapters/LayeredPlateLooks.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "house/SpriteSwitcher.h"

namespace layered_plate {
namespace {

// The search goes depth first and never tests the root. A match deep under an earlier child wins
// over a later direct child, so names should be unique under one owner.
engine::Transform* Descendant(const engine::Transform* root, std::string_view name) {
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* found = Descendant(child, name)) return found;
  }
  return nullptr;
}

void Missing(const engine::Component* owner, std::string_view name, const char* what) {
  engine::Log::Error(owner->gameObject()->name() + " has no " + what + " '" + std::string(name) + "'; it draws nothing");
}

}  // namespace

engine::GameObject* FindObject(const engine::Component* owner, std::string_view name) {
  if (engine::Transform* found = Descendant(owner->transform(), name)) return found->gameObject();
  Missing(owner, name, "object");
  return nullptr;
}

SpriteSwitcher* FindLook(const engine::Component* owner, std::string_view name) {
  engine::Transform* found = Descendant(owner->transform(), name);
  SpriteSwitcher* look = found ? found->gameObject()->GetComponent<SpriteSwitcher>() : nullptr;
  if (!look) Missing(owner, name, "layer");
  return look;
}

}  // namespace layered_plate
