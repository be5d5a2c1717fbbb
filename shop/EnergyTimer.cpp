#include "shop/EnergyTimer.h"

#include "engine/Engine.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"

engine::Ref<EnergyTimer> EnergyTimer::cache_;

EnergyTimer* EnergyTimer::Instance() { return engine::CachedInstance(cache_); }

void EnergyTimer::Initialize() {
  if (!UserManager::user) return;
  Subscribe();
  ProfileRefillTimer::Initialize();
}

void EnergyTimer::ForcedRefresh() {
  StopTicking();
  // The one update runs unheard; the routine's first tick reports straight after it.
  Unsubscribe();
  if (!UserManager::user) return;
  Refill();
  Subscribe();
  ProfileRefillTimer::Initialize();
}

void EnergyTimer::Subscribe() {
  Unsubscribe();
  User* user = UserManager::user.get();
  if (!user) return;
  engine::Ref<EnergyTimer> self(this);
  updateId_ = user->OnGamePlayCurrencyTimerUpdate.Add([self](int count, int seconds) {
    if (EnergyTimer* timer = self.get()) timer->OnGamePlayCurrencyTimerUpdate(count, seconds);
  });
  useId_ = user->OnUseGamePlayCurrency.Add([self] {
    if (EnergyTimer* timer = self.get()) timer->OnUseGamePlayCurrency();
  });
  listened_ = user;
  listenedSerial_ = user->serial;
}

void EnergyTimer::Unsubscribe() {
  // A profile replaced since is gone with its listeners; only the live one is left.
  User* user = UserManager::user.get();
  if (listened_ && listened_ == user && user->serial == listenedSerial_) {
    listened_->OnGamePlayCurrencyTimerUpdate.Remove(updateId_);
    listened_->OnUseGamePlayCurrency.Remove(useId_);
  }
  listened_ = nullptr;
}

void EnergyTimer::OnDestroy() { Unsubscribe(); }

void EnergyTimer::OnGamePlayCurrencyTimerUpdate(int updatedCount, int remainSeconds) {
  OnUpdateGamePlayCurrencyTimer.Invoke(updatedCount, remainSeconds);
}

void EnergyTimer::OnUseGamePlayCurrency() { ProfileRefillTimer::Initialize(); }

void EnergyTimer::Refill() { UserManager::user->UpdateGamePlayCurrencyValues(); }

bool EnergyTimer::NeedsTicking() const {
  return UserManager::user->gamePlayCurrency < UserCV::GetMaxGamePlayCurrencyRange();
}

void EnergyTimer::TickingEnded() {
  OnGamePlayCurrencyTimerUpdate(UserManager::user->gamePlayCurrency, 0);
}
