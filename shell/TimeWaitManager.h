#pragma once
// Notes when the app is paused; on resume restarts the game softly after 300 s or more away, or
// takes the time away off the one running wait countdown (the story's wait quests), which it also
// runs: a one-second timer.
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class TimeWaitManager : public engine::Component {
 public:
  // Time away from which a resume restarts the game softly.
  static constexpr int RestartSeconds = 300;

  static TimeWaitManager* Instance();

  // Seconds left on the wait countdown.
  int timeChecker = 0;
  // The device's local time of the last pause.
  engine::DateTime appSleepTime() const { return appSleepTime_; }

  // Every second, with the seconds left.
  engine::Event<int> TimerDelegate;
  // When the countdown ends.
  engine::Event<> TimerEndDelegate;

  // Starts (or replaces) the countdown; 0 or below calls the end handlers at once, with no quest check.
  void Initialize(int remainTime);

  void OnApplicationPause(bool paused) override;

  // Whole seconds between the last pause and now; a clock set back counts as 0.
  int SecondsAway() const;

 private:
  engine::Routine Countdown(int remainTime);
  engine::DateTime appSleepTime_;
  bool paused_ = false;  // a pause was noted and no resume has answered it yet
  static engine::Ref<TimeWaitManager> cache_;
};
