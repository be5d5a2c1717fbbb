#pragma once
// The in-game screen of a stage. This first version keeps the stage's three failure modes and the
// pause; the screen itself arrives with it.
#include "engine/Component.h"

class TycoonGameUIManager : public engine::Component {
 public:
  bool LeaveMode = false;
  bool NotUseTrashcanMode = false;
  bool DontFailMode = false;
  bool IsPause = false;

  void Initialize(bool leaveMode, bool notUseTrashcanMode, bool dontFailMode);
  void Pause(bool state) { IsPause = state; }
};
