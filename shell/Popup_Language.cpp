/*
 * Lets the player pick one of four languages and reports the pick only on Ok. Opening starts from
 * the current language, and tapping a row just moves the highlight and the check mark, so nothing
 * changes for the caller until then. The popup registers no back-key entry, which is why it can
 * outlive the screen that asked and why Ok looks at the owner before answering.
 */
#include "shell/Popup_Language.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* BuildPopupLanguage() {
  auto* root = PopupTemplates::Root("Popup_Language");
  auto* popup = root->AddComponent<Popup_Language>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 180, -1}, 40, "UI_LanguageTitle", true);
  const char* handlers[] = {"Korean", "English", "Chinese_S", "Chinese_T"};
  // The index is at once the Language value, the row and the slot in Ps_Btns, so the handler names
  // must stay in enum order. Rows sit at y 90, 15, -60 and -135; a pitch of 75 leaves 11 between
  // buttons 64 high.
  for (int i = 0; i < 4; ++i) {
    const auto language = static_cast<Language>(i);
    auto* button = PopupTemplates::Button(tf, std::string("Btn_") + handlers[i], {0, 90.0f - 75.0f * i, -1}, popup,
                                          handlers[i], "btn_language_normal", {420, 64});
    // The order matters: ShowState plays these by index, 0 for normal and 1 for selected.
    button->AddAnimation({"normal", {"btn_language_normal"}});
    button->AddAnimation({"selected", {"btn_language_selected"}});
    PopupTemplates::Text(button->transform(), "Text_Language", {0, 0, -1}, 30,
                         "UI_Language_" + std::string(LanguageName(language)));
    popup->Ps_Btns[i] = button;
  }
  auto* check = engine::GameObject::Create("Tf_Check", tf);
  check->AddComponent<engine::ui::PackedSprite>("icon_check", engine::Vec2{48, 48});
  popup->Tf_Check = check->transform();
  PopupTemplates::Button(tf, "Btn_Ok", {0, -200, -1}, popup, "Ok");
  PopupTemplates::Text(tf->Find("Btn_Ok"), "Text_Ok", {0, 0, -1}, 32, "UI_Ok", true);
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/Popup_Language", BuildPopupLanguage);

}  // namespace

const engine::HandlerTable& Popup_Language::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_Language>({{"Korean", &Popup_Language::Korean},
                                                                  {"English", &Popup_Language::English},
                                                                  {"Chinese_S", &Popup_Language::Chinese_S},
                                                                  {"Chinese_T", &Popup_Language::Chinese_T},
                                                                  {"Ok", &Popup_Language::Ok}});
  return table;
}

void Popup_Language::Initialize(std::function<void(Language)> callback, engine::Component* owner) {
  SelectedLanguageCallback = std::move(callback);
  owner_ = owner;
  // An empty reference alone cannot tell "no owner was given" from "the owner is gone". Only the
  // second case drops the answer, so the difference is stored here.
  hasOwner_ = owner != nullptr;
  // Without a Localization the selection keeps its earlier value, Korean on a new popup.
  if (Localization* localization = Localization::Instance()) CurSelectLanguage = localization->currentLanguage();
  ShowState();
  OpenPopup(true, true, nullptr);
}

void Popup_Language::Select(Language language) {
  CurSelectLanguage = language;
  ShowState();
}

void Popup_Language::ShowState() {
  for (int i = 0; i < static_cast<int>(Ps_Btns.size()); ++i) {
    if (!Ps_Btns[i]) continue;
    const bool selected = i == static_cast<int>(CurSelectLanguage);
    Ps_Btns[i]->PlayAnim(selected ? 1 : 0);
    if (selected && Tf_Check) {
      // One check mark serves all rows by moving to the selected button. Its offset is from that
      // button's centre: on a width of 420, -140 lies 70 inside the left edge.
      Tf_Check->SetParent(Ps_Btns[i]->transform(), false);
      Tf_Check->SetLocalPosition({-140, 0, -1});
    }
  }
}

void Popup_Language::Korean() { Select(Language::Korean); }
void Popup_Language::English() { Select(Language::English); }
void Popup_Language::Chinese_S() { Select(Language::Chinese_S); }
void Popup_Language::Chinese_T() { Select(Language::Chinese_T); }

void Popup_Language::Ok() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Also when unchanged; never into a screen that closed meanwhile.
  if (SelectedLanguageCallback && (!hasOwner_ || owner_)) SelectedLanguageCallback(CurSelectLanguage);
  Die(true);
}

// A plain destroy is enough, as no back-key entry was added.
void Popup_Language::DieListener() { engine::Destroy(gameObject()); }
