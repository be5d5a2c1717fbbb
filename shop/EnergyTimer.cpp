#include "shop/EnergyTimer.h"

#include "engine/Engine.h"
#include "profile/UserManager.h"

engine::Ref<EnergyTimer> EnergyTimer::cache_;

EnergyTimer* EnergyTimer::Instance() { return engine::CachedInstance(cache_); }

void EnergyTimer::Refill() { UserManager::user->UpdateGamePlayCurrencyValues(); }
