#include "tycoon_screens/TycoonGameResult.h"

#include "engine/Resources.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "tycoon/TycoonGameManager.h"

namespace {
constexpr int kHouseScene = 3;
ENGINE_TEMPLATE("Prefabs/Tycoon/TycoonGameResult",
                [] { return PopupTemplates::Bare<TycoonGameResult>("TycoonGameResult"); });
}  // namespace

void TycoonGameResult::Initialize(bool hard, int reward, bool bonus, bool success, TycoonGameMode gameMode,
                                  bool penalty, int finalScore, int goldBase, int goldCombo, int seconds) {
  hardMode = hard;
  rewardIndex = reward;
  bonusMode = bonus;
  successGame = success;
  mode = gameMode;
  penaltyFail = penalty;
  score = finalScore;
  upgradeCurrency_base = goldBase;
  upgradeCurrency_combo = goldCombo;
  playTime = seconds;
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

const engine::HandlerTable& TycoonGameResult::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonGameResult>({{"Exit", &TycoonGameResult::Exit}});
  return table;
}

void TycoonGameResult::Exit() {
  if (IsExitFlag) return;
  IsExitFlag = true;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  UserManager::Save(false);
  TycoonGameManager::LeaveTo(kHouseScene, 0);
}

void TycoonGameResult::DieListener() { RemoveBackKeyAndDestroy(); }
