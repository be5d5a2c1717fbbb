#include "profile/ProfileRefillTimer.h"

#include "profile/UserManager.h"

void ProfileRefillTimer::Initialize() {
  if (!UserManager::user) return;
  Subscribe();
  StartTicking();
}

void ProfileRefillTimer::StartTicking() {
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
  // The one update runs unheard; the routine's first tick reports straight after it.
  Unsubscribe();
  if (!UserManager::user) return;
  Refill();
  Subscribe();
  StartTicking();
}

bool ProfileRefillTimer::ListensToLoadedProfile() const {
  const User* user = UserManager::user.get();
  return listened_ && listened_ == user && user->serial == listenedSerial_;
}

void ProfileRefillTimer::Subscribe() {
  Unsubscribe();
  User* user = UserManager::user.get();
  if (!user) return;
  Listen(*user);
  listened_ = user;
  listenedSerial_ = user->serial;
}

void ProfileRefillTimer::Unsubscribe() {
  // A profile replaced since is gone with its listeners; only the live one is left.
  if (ListensToLoadedProfile()) StopListening(*listened_);
  listened_ = nullptr;
}

void ProfileRefillTimer::OnDestroy() { Unsubscribe(); }

engine::Routine ProfileRefillTimer::Tick() {
  running_ = true;
  while (UserManager::user && NeedsTicking()) {
    Refill();
    co_await engine::Seconds(1.0f);
  }
  running_ = false;
  if (UserManager::user) TickingEnded();
}
