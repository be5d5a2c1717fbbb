#include "tycoon_screens/TycoonGameResult.h"

#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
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
  OpenPopup(true, true, nullptr);
}
