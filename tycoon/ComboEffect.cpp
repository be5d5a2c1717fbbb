/*
 * Fills in a combo pop-up's text, colour, ring size and gold, then leaves the animation to the
 * base class, whose Fade calls SetAlpha back until the pop-up is gone. Play decides whether the
 * gold icon is visible before it calls SetAlpha, because SetAlpha reads that visibility to choose
 * whether the gold fades too.
 */
#include "tycoon/ComboEffect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/Localization.h"
#include "tycoon/TycoonCV.h"

namespace {
constexpr float kTagGap = 10;
constexpr float kRingStep = 10;
}  // namespace

void ComboEffect::Awake() {
  if (Text_ComboTag) Text_ComboTag->SetText(Localization::Get("UI_Combo"));
}

void ComboEffect::Play(int combo) {
  if (IsPlay) return;
  Begin();
  engine::Vec3 position = transform()->position();
  position.z -= 2.0f * static_cast<float>(combo);
  transform()->SetPosition(position);

  const engine::Color color = TycoonCV::GetComboFontColor(MinComboColor, MaxComboColor, combo);
  if (Text_Combo) Text_Combo->SetColor(color);
  if (Text_ComboTag) Text_ComboTag->SetColor(color);
  // Combo 0 leaves the ring at scale 1 and combo 5 gives 1.5.
  if (Tf_BackEffectRingScale) Tf_BackEffectRingScale->SetLocalScale(static_cast<float>(combo) / kRingStep + 1);

  if (Text_Combo) {
    Text_Combo->SetText(std::to_string(combo + 1));
    engine::Vec3 local = Text_Combo->transform()->localPosition();
    // Half of each width plus the gap separates the two centres, measured after the new text is
    // set. With the tag at 0 and widths 40 and 100, x is 0 - 20 - 50 - 10 = -80.
    if (Text_ComboTag)
      local.x = Text_ComboTag->transform()->localPosition().x - Text_Combo->preferredWidth() * 0.5f -
                Text_ComboTag->preferredWidth() * 0.5f - kTagGap;
    Text_Combo->transform()->SetLocalPosition(local);
  }
  const int gold = TycoonCV::ComboToGold(combo);
  if (Ps_GoldIcon) Ps_GoldIcon->gameObject()->SetActive(gold > 0);
  if (Text_Gold) Text_Gold->SetText(gold > 0 ? "+" + std::to_string(gold) : std::string());
  SetAlpha(1);
  Open(nullptr);
}

void ComboEffect::SetAlpha(float alpha) {
  // The tag takes the count's colour, so both keep the tint from Play while alpha changes.
  engine::Color color = Text_Combo ? Text_Combo->color() : engine::Color{1, 1, 1, 1};
  color.a = alpha;
  if (Text_Combo) Text_Combo->SetColor(color);
  if (Text_ComboTag) Text_ComboTag->SetColor(color);
  if (!Ps_GoldIcon || !Ps_GoldIcon->gameObject()->activeSelf()) return;
  if (Text_Gold) Text_Gold->SetAlpha(alpha);
  Ps_GoldIcon->SetAlpha(alpha);
}
