#include "tycoon_screens/Popup_TycoonGameInformation.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_TycoonGameInformation",
                [] { return PopupTemplates::Bare<Popup_TycoonGameInformation>("Popup_TycoonGameInformation"); });
}  // namespace

const engine::HandlerTable& Popup_TycoonGameInformation::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_TycoonGameInformation>({{"Confirm", &Popup_TycoonGameInformation::Confirm}});
  return table;
}

void Popup_TycoonGameInformation::Initialize(TycoonGameType type) {
  gameType = type;
  AddBackKey("Confirm");
  OpenPopup(true, true, nullptr);
}

void Popup_TycoonGameInformation::Confirm() { ClickAndDie(); }

void Popup_TycoonGameInformation::DieListener() { RemoveBackKeyAndDestroy(); }
