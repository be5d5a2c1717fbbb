#pragma once
// One offer button of the lobby with the time its offer has left, counted each second; at zero the
// whole button hides. It starts once per enable: later starts are ignored until it is disabled.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"

namespace engine {
class TextMesh;
}

class SpecialBuyBtn : public engine::Component {
 public:
  engine::TextMesh* Text_Timer = nullptr;
  // Days are shown for countdowns of a day or more.
  bool showDayLevel = false;
  // The seconds the button shows.
  int second = 0;
  bool IsInit = false;

  void Initialize(engine::TimeSpan span, bool showSecondInHourLevel);
  void Initialize(int totalSeconds, bool showSecondInHourLevel);
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine Countdown(int totalSeconds);
  // The time left on the text, or the button hidden at zero.
  void ShowTimer();
  bool showSecondInHour_ = false;
};
