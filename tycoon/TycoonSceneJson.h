#pragma once
// Reading the members of a chapter scene description's parts: a missing member keeps the default.
#include <string>

#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

namespace tycoon_scene {

using engine::OrderedJson;

engine::Vec3 ReadVec3(const OrderedJson& object, const char* key, engine::Vec3 fallback = {});
engine::Vec2 ReadVec2(const OrderedJson& object, const char* key, engine::Vec2 fallback);
std::string ReadString(const OrderedJson& object, const char* key, std::string fallback);
float ReadFloat(const OrderedJson& object, const char* key, float fallback);
const OrderedJson& Member(const OrderedJson& object, const char* key);
// An object at the placement's "position" under parent.
engine::GameObject* Place(const std::string& name, engine::Transform* parent, const OrderedJson& placement);
// A sprite placed likewise; "sprite" and "size" of the placement override the defaults, "color" tints it.
engine::ui::PackedSprite* Sprite(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                                 const std::string& sprite, engine::Vec2 size);
// A tree of named look objects under parent, one member a child: {"Go_Group": {"position": [...],
// "children": {...}}, "Layer": {"frames": ["look_0", "look_1"], "size": [w, h], "active": false}}.
// A member with "frames" (or one "sprite") draws a sprite switched by look level; one with an "image"
// draws that sprite alone.
void Looks(engine::Transform* parent, const OrderedJson& looks);

}  // namespace tycoon_scene
