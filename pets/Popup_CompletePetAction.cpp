#include "pets/Popup_CompletePetAction.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "pets/PetAI.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_CompletePetAction");
  auto* popup = root->AddComponent<Popup_CompletePetAction>();
  PopupTemplates::Button(root->transform(), "Btn_Exit", {0, -150, -1}, popup, "Exit");
  return root;
}
ENGINE_TEMPLATE(Popup_CompletePetAction::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_CompletePetAction::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_CompletePetAction>({{"Exit", &Popup_CompletePetAction::Exit}});
  return table;
}

void Popup_CompletePetAction::Initialize(PetAI* target) {
  Target = target;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_CompletePetAction::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void Popup_CompletePetAction::DieListener() { RemoveBackKeyAndDestroy(); }
