/*
 * Forwards the user's pet-energy events to listeners and restarts ticking when energy is spent.
 * Refill runs the user's own update, whose reports come in through the handlers set in Listen and
 * leave through OnUpdatePetActionCurrency. NeedsTicking compares the energy with its maximum, and
 * TickingEnded sends a last report with 0 seconds.
 */
#include "pets/PetActionEnergyTimer.h"

#include "engine/Engine.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"

engine::Ref<PetActionEnergyTimer> PetActionEnergyTimer::cache_;

PetActionEnergyTimer* PetActionEnergyTimer::Instance() { return engine::CachedInstance(cache_); }

void PetActionEnergyTimer::Listen(User& user) {
  // The handlers keep a Ref and check get() on each call, so an event that finds the timer gone
  // does nothing.
  engine::Ref<PetActionEnergyTimer> self(this);
  updateId_ = user.OnPetActionCurrencyTimerUpdate.Add([self](int count, int seconds) {
    if (PetActionEnergyTimer* timer = self.get()) timer->OnPetActionCurrencyTimerUpdate(count, seconds);
  });
  useId_ = user.OnUsePetAtionCurrency.Add([self] {
    if (PetActionEnergyTimer* timer = self.get()) timer->OnUsePetAtionCurrency();
  });
}

// Needs the same User that Listen got, since the two ids belong to that user's events.
void PetActionEnergyTimer::StopListening(User& user) {
  user.OnPetActionCurrencyTimerUpdate.Remove(updateId_);
  user.OnUsePetAtionCurrency.Remove(useId_);
}

void PetActionEnergyTimer::OnPetActionCurrencyTimerUpdate(int updatedCount, int remainSeconds) {
  OnUpdatePetActionCurrency.Invoke(updatedCount, remainSeconds);
}

void PetActionEnergyTimer::OnUsePetAtionCurrency() { StartTicking(); }

void PetActionEnergyTimer::Refill() { UserManager::user->UpdatePetActionCurrencyValues(); }

bool PetActionEnergyTimer::NeedsTicking() const {
  return UserManager::user->petActionCurrency < UserCV::GetMaxPetActionCurrencyRange();
}

void PetActionEnergyTimer::TickingEnded() { OnUpdatePetActionCurrency.Invoke(UserManager::user->petActionCurrency, 0); }
