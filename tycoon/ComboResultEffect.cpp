/*
 * Shows a gold amount beside its icon, places the pair by the width of the text, and hands the end
 * callback to the base class.
 */
#include "tycoon/ComboResultEffect.h"

#include <string>

#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"

namespace {
// The icon's width and half of it, as the pop-up's art lays them out.
constexpr float kIconWidth = 78.5f;
constexpr float kIconHalf = 39.25f;
}  // namespace

void ComboResultEffect::Play(int comboGold, std::function<void()> endCallback) {
  if (IsPlay) return;
  Begin();
  // Restores the opacity that an earlier fade left at 0.
  SetAlpha(1);
  if (Text_Gold) {
    Text_Gold->SetText("+" + std::to_string(comboGold));
    const float width = Text_Gold->preferredWidth();
    // Centres icon and text together on 0. With a text width of 60 the icon sits at -69.25 + 39.25
    // = -30 and the text at -30 + 39.25 + 30 = 39.25.
    const float a = -(width + kIconWidth) * 0.5f + kIconHalf;
    if (Ps_GoldIcon) {
      engine::Vec3 icon = Ps_GoldIcon->transform()->localPosition();
      icon.x = a;
      Ps_GoldIcon->transform()->SetLocalPosition(icon);
    }
    engine::Vec3 text = Text_Gold->transform()->localPosition();
    text.x = a + kIconHalf + width * 0.5f;
    Text_Gold->transform()->SetLocalPosition(text);
  }
  Open(std::move(endCallback));
}

void ComboResultEffect::SetAlpha(float alpha) {
  if (Text_Gold) Text_Gold->SetAlpha(alpha);
  if (Text_ComboTag) Text_ComboTag->SetAlpha(alpha);
  if (Ps_GoldIcon) Ps_GoldIcon->SetAlpha(alpha);
}
