#pragma once
// A "new quest" badge: it rises, swings off to the left edge, holds and disappears.
#include "engine/Component.h"
#include "engine/Routine.h"

class NewQuestOpenItem : public engine::Component {
 public:
  static constexpr float RiseSeconds = 0.4f;
  static constexpr float LeaveSeconds = 0.6f;
  static constexpr float HoldSeconds = 1.0f;
  float riseHeight = 80;

  void Appear();

 private:
  engine::Routine Show();
};
