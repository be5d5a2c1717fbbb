#include "shell/TimeWaitManager.h"

#include <algorithm>
#include <cmath>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "shell/ResetManager.h"
#include "story/QuestLoadUIManager.h"

engine::Ref<TimeWaitManager> TimeWaitManager::cache_;

TimeWaitManager* TimeWaitManager::Instance() { return engine::CachedInstance(cache_); }

void TimeWaitManager::Initialize(int remainTime) {
  if (remainTime > 0) {
    StopAllCoroutines();
    StartCoroutine(Countdown(remainTime));
  } else if (TimerEndDelegate.Count() > 0) {
    TimerEndDelegate.Invoke();
  }
}

engine::Routine TimeWaitManager::Countdown(int remainTime) {
  timeChecker = remainTime;
  while (timeChecker > 0) {
    if (TimerDelegate.Count() > 0) TimerDelegate.Invoke(timeChecker);
    co_await engine::Seconds(1.0f);
    --timeChecker;
  }
  if (TimerEndDelegate.Count() > 0) TimerEndDelegate.Invoke();
  if (QuestLoadUIManager* quests = QuestLoadUIManager::Instance()) quests->CheckWaitTimeQuest();
}

int TimeWaitManager::SecondsAway() const {
  const double seconds = (engine::DeviceClock::Now() - appSleepTime_).TotalSeconds();
  // A clock set back would lengthen the countdown; it counts as no time away.
  return static_cast<int>(std::max(0.0, std::trunc(seconds)));
}

void TimeWaitManager::OnApplicationPause(bool paused) {
  if (paused) {
    appSleepTime_ = engine::DeviceClock::Now();
    paused_ = true;
    return;
  }
  // A resume with no pause noted before it has no time away to measure.
  if (!paused_) return;
  paused_ = false;
  if (SecondsAway() >= RestartSeconds) {
    ResetManager::ForceReset();
    return;
  }
  timeChecker -= SecondsAway();
  // The text shows the time left at once, not at the next tick.
  if (timeChecker > 0 && TimerDelegate.Count() > 0) TimerDelegate.Invoke(timeChecker);
}
