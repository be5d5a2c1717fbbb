#include "story/Popup_WaitQuest.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_WaitQuest",
                [] { return PopupTemplates::Bare<Popup_WaitQuest>("Popup_WaitQuest"); });
}  // namespace

const engine::HandlerTable& Popup_WaitQuest::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_WaitQuest>({{"Exit", &Popup_WaitQuest::Exit}});
  return table;
}

void Popup_WaitQuest::Initialize(int time) {
  doingTime = time;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_WaitQuest::Exit() { ClickAndDie(); }

void Popup_WaitQuest::DieListener() { RemoveBackKeyAndDestroy(); }
