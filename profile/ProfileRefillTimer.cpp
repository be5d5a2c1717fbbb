#include "profile/ProfileRefillTimer.h"

#include "profile/UserManager.h"

void ProfileRefillTimer::Initialize() {
  if (!UserManager::user || running_) return;
  StartCoroutine(Tick());
}

void ProfileRefillTimer::ForcedRefresh() {
  StopAllCoroutines();
  running_ = false;
  if (UserManager::user) Refill();
  Initialize();
}

engine::Routine ProfileRefillTimer::Tick() {
  running_ = true;
  while (UserManager::user) {
    Refill();
    co_await engine::Seconds(1.0f);
  }
  running_ = false;
}
