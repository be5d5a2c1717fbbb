#include "shop/Popup_BuyEnergy.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"
#include "house/TopInfoBar.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_BuyEnergy",
                [] { return PopupTemplates::Bare<Popup_BuyEnergy>("Popup_BuyEnergy"); });
}  // namespace

const engine::HandlerTable& Popup_BuyEnergy::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_BuyEnergy>({{"Exit", &Popup_BuyEnergy::Exit}});
  return table;
}

void Popup_BuyEnergy::Awake() {
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_BuyEnergy::Exit() { ClickAndDie(); }

void Popup_BuyEnergy::DieListener() {
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->ShowPastType();
    bar->SetActivationStoreBtn(true);
  }
  RemoveBackKeyAndDestroy();
}
