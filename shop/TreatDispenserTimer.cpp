/*
 * The refill hooks of the base timer are filled in here for the treat dispenser: the profile does
 * the refill and raises an update event, and the timer hands the seconds on to its own listeners.
 */
#include "shop/TreatDispenserTimer.h"

#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"

namespace {
engine::Ref<TreatDispenserTimer> instance;
}

TreatDispenserTimer* TreatDispenserTimer::Instance() { return engine::CachedInstance(instance); }

void TreatDispenserTimer::StartTimer(bool isReCheck) {
  if (!UserManager::user) return;
  // The charge time is moved before the ticking starts, so the first refill already measures from
  // the new start.
  if (isReCheck) UserManager::user->treatDispenserLastChargingTime = BackendManager::DateTimeNow();
  // A profile loaded since the last start has none of our listeners yet.
  if (!ListensToLoadedProfile()) Subscribe();
  StartTicking();
}

void TreatDispenserTimer::Listen(User& user) {
  // The profile keeps this listener, so it holds a Ref; once the timer is gone a report is simply
  // dropped.
  engine::Ref<TreatDispenserTimer> self(this);
  updateId_ = user.OnTreatDispenserTimerUpdate.Add([self](int seconds) {
    if (TreatDispenserTimer* timer = self.get()) timer->OnTreatDispenserTimerUpdate(seconds);
  });
}

void TreatDispenserTimer::StopListening(User& user) { user.OnTreatDispenserTimerUpdate.Remove(updateId_); }

void TreatDispenserTimer::OnTreatDispenserTimerUpdate(int remainSecond) { OnUpdateTreatDispenser.Invoke(remainSecond); }

void TreatDispenserTimer::Refill() { UserManager::user->UpdateTreatDispenserValues(); }

bool TreatDispenserTimer::NeedsTicking() const {
  const User& user = *UserManager::user;
  // With 2 held and 3 stored against a limit of 5 the sum is not below the limit, so ticking ends;
  // using one treat makes it 4 and there is work again.
  return user.item_CureOne_count + user.dispenserTreatCount < UserCV::GetMaxTreatDispenserCountRange(user.dispenserLevel);
}

void TreatDispenserTimer::TickingEnded() { OnFinishTreatDispenser.Invoke(); }
