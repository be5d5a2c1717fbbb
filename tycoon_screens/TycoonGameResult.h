#pragma once
// The result screen of a stage. This first version keeps the ten values the stage ends with; the
// rewards and the way back arrive with the progression screens.
#include "shell/PopupManager.h"
#include "tycoon/TycoonGameMode.h"

class TycoonGameResult : public PopupManager {
 public:
  bool hardMode = false;
  int rewardIndex = 0;
  bool bonusMode = false;
  bool successGame = false;
  TycoonGameMode mode = TycoonGameMode::ScoreMode;
  bool penaltyFail = false;
  int score = 0;
  int upgradeCurrency_base = 0;
  int upgradeCurrency_combo = 0;
  int playTime = 0;

  void Initialize(bool hardMode, int rewardIndex, bool bonusMode, bool successGame, TycoonGameMode mode,
                  bool penaltyFail, int score, int upgradeCurrency_base, int upgradeCurrency_combo, int playTime);
};
