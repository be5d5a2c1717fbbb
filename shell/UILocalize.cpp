#include "shell/UILocalize.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"

UILocalize* UILocalize::Attach(engine::GameObject* textObject, std::string_view key) {
  auto* localize = textObject->AddComponent<UILocalize>();
  localize->key = std::string(key);
  // Outside a template build Awake has run already, before the key was known.
  localize->Localize();
  return localize;
}

void UILocalize::LocalizeAll() {
  for (UILocalize* text : engine::FindObjectsOfType<UILocalize>()) text->Localize();
}

// A text always shows its key's text from its start: the table is made on demand when none exists yet,
// so a scene built before anything asked for a text does not keep empty labels.
void UILocalize::Awake() { Localize(); }

void UILocalize::Start() { Localize(); }

void UILocalize::OnEnable() {
  Localization* localization = engine::FindObjectOfType<Localization>();
  if (localization && (!localized_ || localization->currentLanguage() != lastLanguage)) Localize();
}

void UILocalize::Localize() {
  if (key.empty()) return;
  Localization* localization = Localization::Instance();
  if (!localization) return;
  lastLanguage = localization->currentLanguage();
  localized_ = true;
  if (auto* text = GetComponent<engine::TextMesh>()) text->SetText(Localization::Get(key));
}
