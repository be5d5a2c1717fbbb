/*
 * Builds the consent popup from a small table of rows and keeps the player's two agreements as
 * flags. A click reaches its method by name: Build gives a button a handler string, and Handlers
 * maps that string to the method. The select methods change the flags and then call RefreshChecks,
 * which redraws the ticks from them. Confirm reads the same flags and, once both are set, records
 * the consent and closes the popup.
 */
#include "backend/Popup_ConfirmService.h"

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "platform/ExternalCV.h"
#include "platform/ExternalManager.h"
#include "platform/KRVMManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_ConfirmService");
  auto* popup = root->AddComponent<Popup_ConfirmService>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 230, -1}, 40, "UI_ConfirmServiceTitle", true);
  struct Row {
    const char* box;
    const char* check;
    const char* select;
    const char* show;
    const char* key;
    float y;
    engine::GameObject** field;
  };
  // The select and show strings double as handler names, so they must match the keys in Handlers.
  // The last row has a null show, so the loop gives it a tick box and a label but no button that
  // opens a page.
  const Row rows[] = {
      {"Btn_Select1", "Go_Check1", "Select1", "Show1", "UI_ConfirmServiceTerms", 100, &popup->Go_Check1},
      {"Btn_Select2", "Go_Check2", "Select2", "Show2", "UI_ConfirmServicePrivacy", 0, &popup->Go_Check2},
      {"Btn_SelectAll", "Go_Check3", "SelectAll", nullptr, "UI_ConfirmServiceAll", -100, &popup->Go_Check3},
  };
  for (const Row& row : rows) {
    auto* box = PopupTemplates::Button(tf, row.box, {-300, row.y, -1}, popup, row.select, "checkbox", {60, 60});
    auto* check = engine::GameObject::Create(row.check, box->transform());
    check->transform()->SetLocalPosition({0, 0, -1});
    check->AddComponent<engine::ui::PackedSprite>("checkbox_tick", engine::Vec2{60, 60});
    *row.field = check;
    PopupTemplates::Text(tf, std::string("Text_") + row.select, {0, row.y, -1}, 30, row.key);
    if (!row.show) continue;
    auto* show = PopupTemplates::Button(tf, std::string("Btn_") + row.show, {330, row.y, -1}, popup, row.show,
                                        "btn_common", {140, 60});
    PopupTemplates::Text(show->transform(), std::string("Text_") + row.show, {0, 0, -1}, 26, "UI_ConfirmServiceShow");
  }
  auto* confirm = PopupTemplates::Button(tf, "Btn_Confirm", {0, -220, -1}, popup, "Confirm");
  PopupTemplates::Text(confirm->transform(), "Text_Confirm", {0, 0, -1}, 32, "UI_Done", true);
  return root;
}
ENGINE_TEMPLATE("Prefabs/Popup/Popup_ConfirmService", Build);

}  // namespace

const engine::HandlerTable& Popup_ConfirmService::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_ConfirmService>(
      {{"Select1", &Popup_ConfirmService::Select1},
       {"Select2", &Popup_ConfirmService::Select2},
       {"SelectAll", &Popup_ConfirmService::SelectAll},
       {"Show1", &Popup_ConfirmService::Show1},
       {"Show2", &Popup_ConfirmService::Show2},
       {"Confirm", &Popup_ConfirmService::Confirm}},
      &PopupManager::Handlers());
  return table;
}

void Popup_ConfirmService::Initialize() {
  RefreshChecks();
  OpenPopup(true, true, nullptr);
}

void Popup_ConfirmService::RefreshChecks() {
  if (Go_Check1) Go_Check1->SetActive(Agree_Gametermsofservice);
  if (Go_Check2) Go_Check2->SetActive(Agree_Useagreement);
  // The third tick is worked out from the two flags, so it also lights when the boxes were ticked
  // one by one.
  if (Go_Check3) Go_Check3->SetActive(Agree_Gametermsofservice && Agree_Useagreement);
}

void Popup_ConfirmService::Select1() {
  FrequencyFunction::OneShotAudio("Sounds/click_tap");
  // Taking back one agreement also drops CheckAll, so that the next SelectAll ticks both boxes
  // again. After SelectAll has set both flags, Select1 leaves false and true with CheckAll false,
  // and SelectAll then flips it to true and sets both.
  if (Agree_Gametermsofservice) CheckAll = false;
  Agree_Gametermsofservice = !Agree_Gametermsofservice;
  RefreshChecks();
}

void Popup_ConfirmService::Select2() {
  FrequencyFunction::OneShotAudio("Sounds/click_tap");
  if (Agree_Useagreement) CheckAll = false;
  Agree_Useagreement = !Agree_Useagreement;
  RefreshChecks();
}

void Popup_ConfirmService::SelectAll() {
  FrequencyFunction::OneShotAudio("Sounds/click_tap");
  // Flipped first and then copied into both flags, so the two are equal afterwards whatever they
  // were before.
  CheckAll = !CheckAll;
  Agree_Gametermsofservice = Agree_Useagreement = CheckAll;
  RefreshChecks();
}

void Popup_ConfirmService::Show1() { ExternalManager::OpenURL(false, ExternalCV::TermsOfUseURL()); }
void Popup_ConfirmService::Show2() { ExternalManager::OpenURL(false, ExternalCV::PrivacyPolicyURL()); }

void Popup_ConfirmService::Confirm() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // With either box open the click only makes its sound, and the popup stays.
  if (!Agree_Gametermsofservice || !Agree_Useagreement) return;
  // The promotion manager may not exist. The stored consent below doesn't depend on it.
  if (KRVMManager* promotion = KRVMManager::Instance()) promotion->SetConsent(true);
  engine::CheckedPrefs::SetInt("AgreeGameUse", 1);
  Die(true);
}

void Popup_ConfirmService::DieListener() { engine::Destroy(gameObject()); }
