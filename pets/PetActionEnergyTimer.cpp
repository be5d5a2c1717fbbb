#include "pets/PetActionEnergyTimer.h"

#include "engine/Engine.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"

engine::Ref<PetActionEnergyTimer> PetActionEnergyTimer::cache_;

PetActionEnergyTimer* PetActionEnergyTimer::Instance() { return engine::CachedInstance(cache_); }

void PetActionEnergyTimer::Initialize() {
  if (!UserManager::user) return;
  Subscribe();
  ProfileRefillTimer::Initialize();
}

void PetActionEnergyTimer::ForcedRefresh() {
  StopTicking();
  Unsubscribe();
  if (!UserManager::user) return;
  UserManager::user->UpdatePetActionCurrencyValues();
  Subscribe();
  ProfileRefillTimer::Initialize();
}

void PetActionEnergyTimer::Subscribe() {
  Unsubscribe();
  User* user = UserManager::user.get();
  if (!user) return;
  engine::Ref<PetActionEnergyTimer> self(this);
  updateId_ = user->OnPetActionCurrencyTimerUpdate.Add([self](int count, int seconds) {
    if (PetActionEnergyTimer* timer = self.get()) timer->OnPetActionCurrencyTimerUpdate(count, seconds);
  });
  useId_ = user->OnUsePetAtionCurrency.Add([self] {
    if (PetActionEnergyTimer* timer = self.get()) timer->OnUsePetAtionCurrency();
  });
  listened_ = user;
}

void PetActionEnergyTimer::Unsubscribe() {
  // A record that was replaced is gone with its listeners; only the live one is left.
  if (listened_ && listened_ == UserManager::user.get()) {
    listened_->OnPetActionCurrencyTimerUpdate.Remove(updateId_);
    listened_->OnUsePetAtionCurrency.Remove(useId_);
  }
  listened_ = nullptr;
}

void PetActionEnergyTimer::OnDestroy() { Unsubscribe(); }

void PetActionEnergyTimer::OnPetActionCurrencyTimerUpdate(int updatedCount, int remainSeconds) {
  OnUpdatePetActionCurrency.Invoke(updatedCount, remainSeconds);
}

void PetActionEnergyTimer::OnUsePetAtionCurrency() { ProfileRefillTimer::Initialize(); }

void PetActionEnergyTimer::Refill() { UserManager::user->UpdatePetActionCurrencyValues(); }

bool PetActionEnergyTimer::NeedsTicking() const {
  return UserManager::user->petActionCurrency < UserCV::GetMaxPetActionCurrencyRange();
}

void PetActionEnergyTimer::TickingEnded() { OnUpdatePetActionCurrency.Invoke(UserManager::user->petActionCurrency, 0); }
