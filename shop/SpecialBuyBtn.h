#pragma once
// One offer button of the lobby with the time its offer has left.
// First version: the countdown on the game clock and its text; the button hides itself at zero.
// Its purchase panel arrives with the offers.
#include "engine/Component.h"
#include "engine/TimeSpan.h"

namespace engine {
class TextMesh;
}

class SpecialBuyBtn : public engine::Component {
 public:
  engine::TextMesh* Text_Timer = nullptr;
  // Seconds the offer has left.
  double remainSeconds = 0;

  void Initialize(engine::TimeSpan span, bool showSecondInHourLevel);
  void Update() override;

 private:
  void ShowTime();
  bool showSecondInHourLevel_ = false;
};
