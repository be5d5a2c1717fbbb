#include "pets/Popup_ConfirmPetInUI.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_ConfirmPetInUI");
  auto* popup = root->AddComponent<Popup_ConfirmPetInUI>();
  PopupTemplates::Button(root->transform(), "Btn_Exit", {0, -150, -1}, popup, "Exit");
  return root;
}
ENGINE_TEMPLATE(Popup_ConfirmPetInUI::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_ConfirmPetInUI::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_ConfirmPetInUI>({{"Exit", &Popup_ConfirmPetInUI::Exit}});
  return table;
}

void Popup_ConfirmPetInUI::Initialize(std::function<void()> endCallback) {
  EndCallback = std::move(endCallback);
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_ConfirmPetInUI::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void Popup_ConfirmPetInUI::DieListener() {
  // The gift comes however the popup closes, and once.
  if (auto callback = std::move(EndCallback)) {
    EndCallback = nullptr;
    callback();
  }
  RemoveBackKeyAndDestroy();
}
