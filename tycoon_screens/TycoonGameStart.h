#pragma once
// The stage start screen. This first version is what the factory and the chooser use: it opens for
// a stage or on the section's treasure box and closes with "Exit"; its panels arrive with the
// progression screens.
#include "shell/PopupManager.h"

class TycoonGameStart : public PopupManager {
 public:
  int stageIndex = -1;
  bool isResultScene = false;
  bool isTreasureBox = false;

  // Re-opens itself on every refresh; the count takes it once.
  void Initialize(int stageIndex, bool _isResultScene);
  // The session flags the play button writes for a stage record (bonus mode, chapter, stage and
  // sub-stage); false, with nothing written, when the record cannot be read.
  static bool WriteSessionFields(int stageIndex, int subIndex);
  void InitToTresurebox(int selectedStageIndex);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
