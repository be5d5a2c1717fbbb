#pragma once
// The in-game screen of a stage. This first version keeps the stage's three failure modes, the
// pause and the automatic treat (its highlight as a flag, the treat through the session); the
// screen itself arrives with it.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class TycoonGameUIManager : public engine::Component {
 public:
  bool LeaveMode = false;
  bool NotUseTrashcanMode = false;
  bool DontFailMode = false;
  bool IsPause = false;
  // The automatic treat's highlight is open, on this customer's bar.
  bool IsAutoCureHighlight = false;
  engine::Vec3 autoCureTarget;
  // Where treats fly from: the treat button's world position.
  engine::Vec3 cureOneButtonPosition;

  void Initialize(bool leaveMode, bool notUseTrashcanMode, bool dontFailMode);
  void Pause(bool state) { IsPause = state; }

  void AutoCureOneEffect(engine::Vec3 target);
  void CloseAutoCureOneEffect();
  // The automatic treat: one treat flies to the least patient customer; once it has landed one
  // treat is spent and callback runs. Only while a game runs.
  void CureOneAuto(std::function<void()> callback);
};
