/*
 * Builds and runs a popup that shows one line of energy text and hands control back to its opener
 * when it closes. The builder wires the button to Exit, Initialize stores the callback and gives
 * the back key that same handler, and DieListener delivers the callback during closing.
 */
#include "pets/Popup_ConfirmPetInUI.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "profile/UserCV.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

namespace {
engine::GameObject* BuildPopupConfirmPetInUI() {
  auto* root = PopupTemplates::Root("Popup_ConfirmPetInUI");
  auto* popup = root->AddComponent<Popup_ConfirmPetInUI>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 160, -1}, 40, "UI_PAEnergyGiftTitle", true);
  popup->Text_Count = PopupTemplates::Text(tf, "Text_Count", {0, 20, -1}, 36);
  auto* done = PopupTemplates::Button(tf, "Btn_Done", {0, -160, -1}, popup, "Exit");
  PopupTemplates::Text(done->transform(), "Text_Done", {0, 0, -1}, 32, "UI_Done", true);
  return root;
}
ENGINE_TEMPLATE(Popup_ConfirmPetInUI::TemplatePath, BuildPopupConfirmPetInUI);
}  // namespace

const engine::HandlerTable& Popup_ConfirmPetInUI::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_ConfirmPetInUI>({{"Exit", &Popup_ConfirmPetInUI::Exit}});
  return table;
}

void Popup_ConfirmPetInUI::Initialize(std::function<void()> endCallback) {
  EndCallback = std::move(endCallback);
  // The count is the current maximum, so with a maximum of 4 the line ends in "x4".
  if (Text_Count)
    Text_Count->SetText(engine::Format("{0} x{1}", Localization::Get("UI_PAEnergy"), UserCV::GetMaxPetActionCurrencyRange()));
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_ConfirmPetInUI::Exit() { ClickAndDie(); }

void Popup_ConfirmPetInUI::DieListener() {
  RemoveBackKey();
  // The callback is moved out and the member cleared before the call, so a second pass through
  // here finds nothing to run. It runs before Destroy, while this object still exists.
  auto callback = std::move(EndCallback);
  EndCallback = nullptr;
  if (callback) callback();
  engine::Destroy(gameObject());
}
