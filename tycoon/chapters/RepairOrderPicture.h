#pragma once
// The picture of one repair order, shared by the order bubble and its flying copy: a paint pot of
// the player's pot look (frame = colour), or a basket with its wood piece, nail and screw, or a rope,
// each part at the player's look. An order text is "paint|wood|nail|screw|rope".
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

struct RepairOrderPicture {
  // Look levels of the pot picture.
  static constexpr int PaintLooks = 3;

  std::vector<engine::ui::PackedSprite*> Ps_Paints;
  engine::GameObject* Go_Basket = nullptr;
  engine::ui::PackedSprite* Ps_RawMaterial = nullptr;
  engine::ui::PackedSprite* Ps_Nail = nullptr;
  engine::ui::PackedSprite* Ps_Screw = nullptr;
  engine::ui::PackedSprite* Ps_Rope = nullptr;
  engine::ui::PackedSprite* Ps_Paint = nullptr;

  // The pictures as children of parent, all hidden.
  void BuildPicture(engine::Transform* parent);
  // The player's looks: the pot picture in use and the frames of the parts.
  void InitPicture();
  void HidePicture();
  // Every item shown or hidden, so the picture is wholly the order's.
  void DrawPicture(const std::string& question);
};
