#include "profile/ProfileRefillTimer.h"

#include "profile/UserManager.h"

void ProfileRefillTimer::Initialize() {
  if (!UserManager::user || running_) return;
  StartCoroutine(Tick());
}

void ProfileRefillTimer::StopTicking() {
  StopAllCoroutines();
  // A stopped routine never resumes to clear the flag itself.
  running_ = false;
}

void ProfileRefillTimer::ForcedRefresh() {
  StopTicking();
  if (UserManager::user) Refill();
  Initialize();
}

engine::Routine ProfileRefillTimer::Tick() {
  running_ = true;
  while (UserManager::user && NeedsTicking()) {
    Refill();
    co_await engine::Seconds(1.0f);
  }
  running_ = false;
  if (UserManager::user) TickingEnded();
}
