#pragma once
// Small builders shared by the popup templates: a text with the language's font, localized by key or
// filled by code, and a sprite button calling a handler on the popup.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Component;
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

struct PopupTemplates {
  // A root object of that name carrying the component, for screens whose content comes later.
  template <typename T>
  static engine::GameObject* Bare(std::string name) {
    auto* root = NewRoot(std::move(name));
    root->AddComponent<T>();
    return root;
  }
  static engine::GameObject* NewRoot(std::string name);

  // A popup root at the origin with a full-screen dark backdrop child "Go_BackBlack" behind it.
  static engine::GameObject* Root(std::string name);
  // An empty child at a local place.
  static engine::GameObject* Group(engine::Transform* parent, std::string name, engine::Vec3 local);
  // A child drawing a packed sprite of that size.
  static engine::GameObject* Sprite(engine::Transform* parent, std::string name, engine::Vec3 local,
                                    std::string sprite, engine::Vec2 size);
  // A text child with the font changer; `key` (when given) localizes it. A label centred on a sprite
  // (a button's caption, a tab's, a bubble's) and a popup title shrink to stay inside their sprite or
  // the panel, in every language.
  static engine::TextMesh* Text(engine::Transform* parent, std::string name, engine::Vec3 local, float size,
                                std::string_view key = {}, bool outline = false);
  // Lines break at the box's width (when `wrap`) and the size shrinks, down to kMinShrink of itself,
  // until the text fits the box.
  static engine::TextMesh* Boxed(engine::TextMesh* text, engine::Vec2 box, bool wrap = true);
  static constexpr float kMinShrink = 0.5f;
  // The title's room on a popup panel.
  static constexpr float kTitleWidth = 600;
  // A button child that calls `handler` on `target`.
  static engine::ui::Button* Button(engine::Transform* parent, std::string name, engine::Vec3 local,
                                    engine::Component* target, std::string handler, std::string sprite = "btn_common",
                                    engine::Vec2 size = {240, 90});
};
