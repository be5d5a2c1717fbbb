#include "tycoon_screens/TycoonGameStart.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"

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

bool TycoonGameStart::WriteSessionFields(int stageIndex, int subIndex) {
  const auto row = TycoonStageDataLoader::LoadData(stageIndex, subIndex);
  if (!row || row->size() < 11) return false;
  StaticSetting::IsEnterBonusMode = tycoon_text::ParseInt((*row)[10]).value_or(0) != 0;
  StaticSetting::EnteredGameType = static_cast<TycoonGameType>(tycoon_text::ParseInt((*row)[2]).value_or(0));
  StaticSetting::EnteredStageIndex = stageIndex;
  StaticSetting::EnteredStageSubIndex = tycoon_text::ParseInt((*row)[1]).value_or(subIndex + 1) - 1;
  return true;
}
