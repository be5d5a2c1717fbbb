#include "tycoon_screens/Popup_SelectSection.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_SelectSection",
                [] { return PopupTemplates::Bare<Popup_SelectSection>("Popup_SelectSection"); });
}  // namespace

const engine::HandlerTable& Popup_SelectSection::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_SelectSection>({{"Exit", &Popup_SelectSection::Exit}});
  return table;
}

void Popup_SelectSection::Initialize() {
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_SelectSection::Exit() { ClickAndDie(); }

void Popup_SelectSection::DieListener() { RemoveBackKeyAndDestroy(); }
