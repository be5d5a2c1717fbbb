#pragma once
// One tab of a tab row: its button, its image (state 1 selected, 0 not), and its text and arrow,
// either of which a tab may lack.
namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class Button;
class PackedSprite;
}  // namespace ui
}  // namespace engine

struct EZGUIBtnItem {
  engine::ui::Button* button = nullptr;
  engine::ui::PackedSprite* image = nullptr;
  engine::TextMesh* text = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::ui::PackedSprite* arrowSprite = nullptr;
};
