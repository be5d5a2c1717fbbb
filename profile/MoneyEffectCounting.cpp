/*
 * Shows one gain label at a time. Play writes the amount and starts Rise, which moves the label,
 * fades it with its icon and reports the end through the callback; IsProcessing is set for that
 * whole span and turns further calls away. Initialize hides the icons and fits the object to the
 * screen scale.
 */
#include "profile/MoneyEffectCounting.h"

#include "engine/GameObject.h"
#include "engine/Color.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/ResolutionController.h"

namespace {

engine::Color LabelColor(CurrencyType type) {
  const char* html = type == CurrencyType::Upgrade ? "#FF5E43FF"
                     : type == CurrencyType::Story ? "#FFEA3BFF"
                     : type == CurrencyType::Cash  ? "#43F7FFFF"
                                                   : nullptr;
  engine::Color color = engine::Color::Clear();
  if (html) engine::Color::TryParseHtml(html, color);
  return color;
}

}  // namespace

void MoneyEffectCounting::Initialize() {
  for (engine::ui::PackedSprite* icon : {Ps_GoldIcon, Ps_CashIcon, Ps_ExpIcon})
    if (icon) icon->SetAlpha(0);
  // The scale is multiplied onto the present one, so a second Initialize would enlarge or shrink
  // the label again.
  const engine::Vec3 s = transform()->localScale();
  const float scale = ResolutionController::Scale();
  transform()->SetLocalScale(engine::Vec3{s.x * scale, s.y * scale, s.z * scale});
}

engine::ui::PackedSprite* MoneyEffectCounting::IconOf(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Story: return Ps_ExpIcon;
    case CurrencyType::Cash: return Ps_CashIcon;
    case CurrencyType::Upgrade: return Ps_GoldIcon;
    default: return nullptr;
  }
}

void MoneyEffectCounting::Play(CurrencyType type, int count, engine::Vec3 createPos,
                               std::function<void()> endCheckCallback) {
  if (IsProcessing) return;
  if (type != CurrencyType::Upgrade && type != CurrencyType::Cash && type != CurrencyType::Story) return;
  IsProcessing = true;
  if (Text_Count) Text_Count->SetText("+      " + std::to_string(count));
  StartCoroutine(Rise(type, createPos, std::move(endCheckCallback)));
}

engine::Routine MoneyEffectCounting::Rise(CurrencyType type, engine::Vec3 createPos,
                                          std::function<void()> endCheckCallback) {
  engine::ui::PackedSprite* icon = IconOf(type);
  // Initialize and the previous run leave the icon at alpha 0; white makes it visible again.
  if (icon) icon->SetColor(engine::Color::White());
  engine::Transform* label = Text_Count ? Text_Count->transform() : transform();
  label->SetPosition({createPos.x, createPos.y, -990});
  const float rise = ResolutionController::Scale() * 50;
  const engine::Color color = LabelColor(type);
  if (Text_Count) Text_Count->SetColor(color);
  const double start = engine::Time::time();
  // Progress follows the clock, not the frame count. At 0.35 s t is 0.5, so with a scale of 1 the
  // label stands 25 of its 50 units up, at half its alpha.
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < 0.7; co_await engine::NextFrame()) {
    const float t = static_cast<float>(elapsed / 0.7);
    label->SetPosition({createPos.x, createPos.y + t * rise, -990});
    if (Text_Count) Text_Count->SetAlpha(color.a * (1 - t));
    if (icon) icon->SetAlpha(1 - t);
  }
  // The loop ends without drawing t = 1, so the final place and full fade are set here.
  label->SetPosition({createPos.x, createPos.y + rise, -990});
  if (Text_Count) Text_Count->SetAlpha(0);
  if (icon) icon->SetAlpha(0);
  // IsProcessing is still set during the callback, so a Play made from inside it is ignored.
  if (endCheckCallback) endCheckCallback();
  IsProcessing = false;
}
