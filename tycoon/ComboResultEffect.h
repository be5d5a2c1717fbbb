#pragma once
// The combo bonus pop-up of the result screen: the gold icon and amount centred together; it opens
// like the stage's combo pop-up and calls back before it fades.
#include <functional>

#include "tycoon/ComboPopUp.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class ComboResultEffect : public ComboPopUp {
 public:
  engine::TextMesh* Text_ComboTag = nullptr;
  engine::ui::PackedSprite* Ps_GoldIcon = nullptr;
  engine::TextMesh* Text_Gold = nullptr;

  // Ignored while it plays, endCallback included.
  void Play(int comboGold, std::function<void()> endCallback);

 protected:
  void SetAlpha(float alpha) override;
};
