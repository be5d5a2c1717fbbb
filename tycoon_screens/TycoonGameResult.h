#pragma once
// The result screen of a stage. This first version keeps the ten values the stage ends with and its
// success items, shown after a cleared stage, which the currency bar reads to name the screen, and
// leaves to the house (button or back key); the rewards arrive with the progression screens.
#include "shell/PopupManager.h"
#include "tycoon/TycoonGameMode.h"

namespace engine {
class GameObject;
}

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
  engine::GameObject* Go_SuccessItems = nullptr;
  // The player asked to leave; set once.
  bool IsExitFlag = false;

  void Initialize(bool hardMode, int rewardIndex, bool bonusMode, bool successGame, TycoonGameMode mode,
                  bool penaltyFail, int score, int upgradeCurrency_base, int upgradeCurrency_combo, int playTime);
  // The first call saves locally and goes back to the house behind the curtain; later calls do
  // nothing.
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
