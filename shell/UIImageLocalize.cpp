#include "shell/UIImageLocalize.h"

#include "engine/Engine.h"
#include "engine/ui/PackedSprite.h"
#include "shell/Localization.h"

void UIImageLocalize::LocalizeAll() {
  for (UIImageLocalize* image : engine::FindObjectsOfType<UIImageLocalize>()) image->Localize();
}

// Like a localized text, a picture shows its language from the start, making the table if need be.
void UIImageLocalize::Start() { Localize(); }

void UIImageLocalize::OnEnable() {
  Localization* localization = engine::FindObjectOfType<Localization>();
  if (localization && localization->currentLanguage() != lastLanguage) Localize();
}

void UIImageLocalize::Localize() {
  Localization* localization = Localization::Instance();
  if (!localization) return;
  lastLanguage = localization->currentLanguage();
  auto* sprite = GetComponent<engine::ui::PackedSprite>();
  const int index = static_cast<int>(lastLanguage);
  if (sprite && index < sprite->animationCount()) sprite->PlayAnim(index);
}
