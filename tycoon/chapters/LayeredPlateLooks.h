#pragma once
// Finding the named look objects of a layered-plate chapter's station or view under it. A missing
// object is a scene-description error: one log line naming it, and the layer draws nothing.
#include <string_view>

class SpriteSwitcher;
namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace layered_plate {

engine::GameObject* FindObject(const engine::Component* owner, std::string_view name);
// The object's sprite switcher; null (and logged) without one.
SpriteSwitcher* FindLook(const engine::Component* owner, std::string_view name);

}  // namespace layered_plate
