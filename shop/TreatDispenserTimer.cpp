#include "shop/TreatDispenserTimer.h"

#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "profile/UserManager.h"

namespace {
engine::Ref<TreatDispenserTimer> instance;
}

TreatDispenserTimer* TreatDispenserTimer::Instance() { return engine::CachedInstance(instance); }

void TreatDispenserTimer::StartTimer(bool isReCheck) {
  ++startCount;
  lastReCheck = isReCheck;
  if (isReCheck && UserManager::user) UserManager::user->treatDispenserLastChargingTime = BackendManager::DateTimeNow();
}

void TreatDispenserTimer::Refill() { UserManager::user->UpdateTreatDispenserValues(); }
