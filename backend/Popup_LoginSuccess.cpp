#include "backend/Popup_LoginSuccess.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_LoginSuccess",
                [] { return PopupTemplates::Bare<Popup_LoginSuccess>("Popup_LoginSuccess"); });
}  // namespace

const engine::HandlerTable& Popup_LoginSuccess::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_LoginSuccess>({{"Exit", &Popup_LoginSuccess::Exit}});
  return table;
}

void Popup_LoginSuccess::Initialize(const std::string& userText, const std::string& stageText) {
  userData = userText;
  stageData = stageText;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_LoginSuccess::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void Popup_LoginSuccess::DieListener() { RemoveBackKeyAndDestroy(); }
