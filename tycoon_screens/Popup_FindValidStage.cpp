#include "tycoon_screens/Popup_FindValidStage.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_FindValidStage",
                [] { return PopupTemplates::Bare<Popup_FindValidStage>("Popup_FindValidStage"); });
}  // namespace

const engine::HandlerTable& Popup_FindValidStage::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_FindValidStage>({{"Exit", &Popup_FindValidStage::Exit}});
  return table;
}

void Popup_FindValidStage::Initialize(const std::string& text, int target) {
  ment = text;
  targetIndex = target;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_FindValidStage::Exit() { ClickAndDie(); }

void Popup_FindValidStage::DieListener() { RemoveBackKeyAndDestroy(); }
