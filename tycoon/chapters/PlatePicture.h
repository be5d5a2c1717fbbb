#pragma once
// One picture of a plate, an order bubble or a station whose look follows a station's level: a
// packed sprite whose animation index is the look (the cooking chapter) or a sprite switcher whose
// frame is the look (the dessert chapter).
#include "engine/Json.h"

class SpriteSwitcher;
namespace engine {
class GameObject;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

struct PlatePicture {
  engine::ui::PackedSprite* packed = nullptr;
  SpriteSwitcher* switcher = nullptr;

  engine::GameObject* object() const;
  void Show(bool on) const;
  bool Shown() const;
  void SetLook(int look) const;
  // The shown look: the animation index or the frame; -1 without a picture.
  int Look() const;

  // A picture under parent from a description member: {"position": ..., "size": ..., "looks":
  // ["sprite_0", "sprite_1", ...]}; a packed sprite with one animation per look, or a sprite switcher
  // over the looks.
  static PlatePicture Make(const std::string& name, engine::Transform* parent, const engine::OrderedJson& placement,
                           bool switcherKind);
};
