#pragma once
// A price-event icon's button: opens the countdown bubble at the icon.
#include "engine/Component.h"
#include "shop/QuillbitEventType.h"

class QuillbitEventTimerButton : public engine::Component {
 public:
  QuillbitEventType type = QuillbitEventType::IncreasePetCareCandy;
  bool IsShowLeftDir = false;  // open the bubble's left side

  void OpenTimer();
  const engine::HandlerTable& Handlers() const override;
};
