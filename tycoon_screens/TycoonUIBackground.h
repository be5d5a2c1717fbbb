#pragma once
// The title and back plates of the tycoon screens, by level: 0 normal, 1 hard, 2 bonus. A plain
// record held by the start, result and continue screens.
namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

struct TycoonUIBackground {
  engine::ui::PackedSprite* Ps_TitleBack = nullptr;
  engine::ui::PackedSprite* Ps_Back = nullptr;
  // May be absent.
  engine::TextMesh* Text_Hard = nullptr;

  void SetLevel(int level);
  // The back plate's current frame.
  int GetLevel() const;
};
