#pragma once
// The combo pop-up over a served customer: "Combo" and the count, its gold, a ring and particles;
// it opens with a punch, waits, rises and fades.
#include "engine/Color.h"
#include "tycoon/ComboPopUp.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class ComboEffect : public ComboPopUp {
 public:
  engine::TextMesh* Text_Combo = nullptr;
  engine::TextMesh* Text_ComboTag = nullptr;
  engine::TextMesh* Text_Gold = nullptr;
  engine::ui::PackedSprite* Ps_GoldIcon = nullptr;
  engine::Color MinComboColor{1, 1, 1, 1};
  engine::Color MaxComboColor{1, 1, 1, 1};
  engine::Transform* Tf_BackEffectRingScale = nullptr;

  void Awake() override;
  // Ignored while it plays; combo counts from 0 (the text shows combo + 1).
  void Play(int combo);

 protected:
  void SetAlpha(float alpha) override;
};
