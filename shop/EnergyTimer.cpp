/*
 * Relays the profile's energy events to the timer's own listeners and gives the base ticking loop
 * its energy rules. Spending energy starts the ticking, and reaching the maximum ends it with a
 * last report of zero seconds. Everything but the listening reads the current profile through
 * UserManager, so it needs one loaded.
 */
#include "shop/EnergyTimer.h"

#include "engine/Engine.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"

engine::Ref<EnergyTimer> EnergyTimer::cache_;

EnergyTimer* EnergyTimer::Instance() { return engine::CachedInstance(cache_); }

void EnergyTimer::Listen(User& user) {
  // The handlers hold a Ref instead of this, so a call after the timer is gone does nothing.
  engine::Ref<EnergyTimer> self(this);
  updateId_ = user.OnGamePlayCurrencyTimerUpdate.Add([self](int count, int seconds) {
    if (EnergyTimer* timer = self.get()) timer->OnGamePlayCurrencyTimerUpdate(count, seconds);
  });
  useId_ = user.OnUseGamePlayCurrency.Add([self] {
    if (EnergyTimer* timer = self.get()) timer->OnUseGamePlayCurrency();
  });
}

void EnergyTimer::StopListening(User& user) {
  // The ids belong to the user given to Listen, so the same user must come here.
  user.OnGamePlayCurrencyTimerUpdate.Remove(updateId_);
  user.OnUseGamePlayCurrency.Remove(useId_);
}

void EnergyTimer::OnGamePlayCurrencyTimerUpdate(int updatedCount, int remainSeconds) {
  OnUpdateGamePlayCurrencyTimer.Invoke(updatedCount, remainSeconds);
}

void EnergyTimer::OnUseGamePlayCurrency() { StartTicking(); }

void EnergyTimer::Refill() { UserManager::user->UpdateGamePlayCurrencyValues(); }

bool EnergyTimer::NeedsTicking() const {
  return UserManager::user->gamePlayCurrency < UserCV::GetMaxGamePlayCurrencyRange();
}

void EnergyTimer::TickingEnded() {
  OnGamePlayCurrencyTimerUpdate(UserManager::user->gamePlayCurrency, 0);
}
