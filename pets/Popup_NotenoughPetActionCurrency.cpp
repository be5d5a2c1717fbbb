#include "pets/Popup_NotenoughPetActionCurrency.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_NotenoughPetActionCurrency");
  auto* popup = root->AddComponent<Popup_NotenoughPetActionCurrency>();
  PopupTemplates::Button(root->transform(), "Btn_Exit", {0, -150, -1}, popup, "Exit");
  return root;
}
ENGINE_TEMPLATE(Popup_NotenoughPetActionCurrency::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_NotenoughPetActionCurrency::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_NotenoughPetActionCurrency>({{"Exit", &Popup_NotenoughPetActionCurrency::Exit}});
  return table;
}

void Popup_NotenoughPetActionCurrency::Initialize() {
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_NotenoughPetActionCurrency::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void Popup_NotenoughPetActionCurrency::DieListener() { RemoveBackKeyAndDestroy(); }
