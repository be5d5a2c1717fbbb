#include "shop/Popup_TreatDispenser.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_TreatDispenser",
                [] { return PopupTemplates::Bare<Popup_TreatDispenser>("Popup_TreatDispenser"); });
}  // namespace

const engine::HandlerTable& Popup_TreatDispenser::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_TreatDispenser>({{"Exit", &Popup_TreatDispenser::Exit}});
  return table;
}

void Popup_TreatDispenser::Initialize() {
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_TreatDispenser::Exit() { ClickAndDie(); }

void Popup_TreatDispenser::DieListener() { RemoveBackKeyAndDestroy(); }
