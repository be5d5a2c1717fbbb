/*
 * Sets font and style on the text beside it, chosen by language and outline flag. The other
 * FontChange overloads lead to the one taking a language, which does the setting; without a
 * Localization the text keeps the font it has.
 */
#include "shell/UITMPChanger.h"

#include "engine/Engine.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"

void UITMPChanger::ChangeAll() {
  for (UITMPChanger* changer : engine::FindObjectsOfType<UITMPChanger>(true))
    if (changer->IsAutoChange) changer->FontChange();
}

void UITMPChanger::Start() {
  text_ = GetComponent<engine::TextMesh>();
  if (IsAutoChange) FontChange();
}

void UITMPChanger::FontChange() {
  if (Localization* localization = Localization::Instance()) FontChange(localization->currentLanguage());
}

void UITMPChanger::FontChange(bool outlineFont) {
  OutlineFont = outlineFont;
  FontChange();
}

void UITMPChanger::FontChange(Language language) {
  // ChangeAll also reaches inactive changers, whose Start may not have run, so the text is looked
  // up here as well.
  if (!text_) text_ = GetComponent<engine::TextMesh>();
  Localization* localization = Localization::Instance();
  if (!text_ || !localization) return;
  switch (language) {
    case Language::Korean:
      text_->SetFontStyle(engine::FontStyle::Normal);
      text_->SetFont(OutlineFont ? localization->TmonMonsori_Outline : localization->TmonMonsori);
      break;
    case Language::English:
      text_->SetFontStyle(engine::FontStyle::Normal);
      text_->SetFont(OutlineFont ? localization->Souses_Outline : localization->Souses);
      break;
    // Both Chinese variants share one font pair. Bold is used here alone, so the Normal set by the
    // other languages clears it after a switch.
    case Language::Chinese_S:
    case Language::Chinese_T:
      text_->SetFontStyle(OutlineFont ? engine::FontStyle::Bold : engine::FontStyle::Normal);
      text_->SetFont(OutlineFont ? localization->NotoSansCJKsc_Outline : localization->NotoSansCJKsc);
      break;
  }
}
