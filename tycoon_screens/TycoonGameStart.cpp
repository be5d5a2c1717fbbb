#include "tycoon_screens/TycoonGameStart.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Tycoon/TycoonGameStartUI",
                [] { return PopupTemplates::Bare<TycoonGameStart>("TycoonGameStartUI"); });
}  // namespace

const engine::HandlerTable& TycoonGameStart::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonGameStart>({{"Exit", &TycoonGameStart::Exit}});
  return table;
}

void TycoonGameStart::Initialize(int stage, bool _isResultScene) {
  stageIndex = stage;
  isResultScene = _isResultScene;
  isTreasureBox = false;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void TycoonGameStart::InitToTresurebox(int selectedStageIndex) {
  stageIndex = selectedStageIndex;
  isTreasureBox = true;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void TycoonGameStart::Exit() { ClickAndDie(); }

void TycoonGameStart::DieListener() { RemoveBackKeyAndDestroy(); }
