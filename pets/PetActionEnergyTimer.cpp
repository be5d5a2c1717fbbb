#include "pets/PetActionEnergyTimer.h"

#include "engine/Engine.h"
#include "profile/UserManager.h"

engine::Ref<PetActionEnergyTimer> PetActionEnergyTimer::cache_;

PetActionEnergyTimer* PetActionEnergyTimer::Instance() { return engine::CachedInstance(cache_); }

void PetActionEnergyTimer::Refill() { UserManager::user->UpdatePetActionCurrencyValues(); }
