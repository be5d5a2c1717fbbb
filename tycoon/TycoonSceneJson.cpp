/*
 * Turns members of a scene description into values and placed objects, tolerating absent or
 * mistyped JSON. The readers test that the holder is an object before looking up a key and hand
 * back the caller's fallback otherwise, so they can be fed the result of Member unchecked. Place
 * and Sprite build on the readers, and Looks walks a nested tree with them, one object for each
 * member. Nothing is logged here; a caller that wants a warning has to test the member itself.
 */
#include "tycoon/TycoonSceneJson.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/SpriteSwitcher.h"

namespace tycoon_scene {

// Falls back per component, not per vector: [3, "x"] with fallback {1, 2, 0} gives {3, 2, 0}.
engine::Vec3 ReadVec3(const OrderedJson& object, const char* key, engine::Vec3 fallback) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_array()) return fallback;
  const OrderedJson& value = object[key];
  auto at = [&](std::size_t i, float otherwise) {
    return i < value.size() && value[i].is_number() ? value[i].get<float>() : otherwise;
  };
  return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z)};
}

engine::Vec2 ReadVec2(const OrderedJson& object, const char* key, engine::Vec2 fallback) {
  const engine::Vec3 value = ReadVec3(object, key, {fallback.x, fallback.y, 0});
  return {value.x, value.y};
}

std::string ReadString(const OrderedJson& object, const char* key, std::string fallback) {
  return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                                : fallback;
}

float ReadFloat(const OrderedJson& object, const char* key, float fallback) {
  return object.is_object() && object.contains(key) && object[key].is_number() ? object[key].get<float>() : fallback;
}

// Hands out a shared null for a missing key, so lookups can be chained without checks. A found
// member is a reference into the object and must not outlive it.
const OrderedJson& Member(const OrderedJson& object, const char* key) {
  static const OrderedJson kNull;
  return object.is_object() && object.contains(key) ? object[key] : kNull;
}

engine::GameObject* Place(const std::string& name, engine::Transform* parent, const OrderedJson& placement) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(ReadVec3(placement, "position"));
  return object;
}

engine::ui::PackedSprite* Sprite(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                                 const std::string& sprite, engine::Vec2 size) {
  auto* object = Place(name, parent, placement);
  const engine::Vec2 drawn = ReadVec2(placement, "size", size);
  auto* image = object->AddComponent<engine::ui::PackedSprite>(ReadString(placement, "sprite", sprite), drawn);
  // "color": a tint such as "#8FA7C9".
  engine::Color tint;
  // The tint is applied only when the text parses; otherwise the sprite keeps its own color.
  if (const std::string color = ReadString(placement, "color", ""); !color.empty() && engine::Color::TryParseHtml(color, tint))
    image->SetColor(tint);
  return image;
}

void Looks(engine::Transform* parent, const OrderedJson& looks) {
  // Ends the recursion too: a placement without "children" passes null here.
  if (!looks.is_object()) return;
  for (const auto& [name, placement] : looks.items()) {
    engine::GameObject* object = Place(name, parent, placement);
    std::vector<std::string> frames;
    // A frame that is not text stays as an empty name, so later frames keep their index.
    if (const OrderedJson& listed = Member(placement, "frames"); listed.is_array())
      for (const OrderedJson& frame : listed) frames.push_back(frame.is_string() ? frame.get<std::string>() : "");
    if (const std::string sprite = ReadString(placement, "sprite", ""); frames.empty() && !sprite.empty())
      frames.push_back(sprite);
    if (!frames.empty()) {
      // The renderer takes the first frame before the list is moved into the switcher; the order
      // matters.
      object->AddComponent<engine::ui::SpriteRenderer>(frames.front(), ReadVec2(placement, "size", {60, 60}));
      object->AddComponent<SpriteSwitcher>()->SpriteFrames = std::move(frames);
    } else if (const std::string image = ReadString(placement, "image", ""); !image.empty()) {
      object->AddComponent<engine::ui::SpriteRenderer>(image, ReadVec2(placement, "size", {60, 60}));
    }
    Looks(object->transform(), Member(placement, "children"));
    if (const OrderedJson& active = Member(placement, "active"); active.is_boolean()) object->SetActive(active.get<bool>());
  }
}

}  // namespace tycoon_scene
