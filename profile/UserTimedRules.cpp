// The profile's rules on the clock: energy and pet-action energy regenerate, the treat dispenser
// fills, the infinite-energy buff runs out and the video-reward ladder resets once a day. Nothing
// runs by itself; timers and screens call the updates.
#include <algorithm>

#include "backend/BackendManager.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "profile/User.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shop/QuillbitEventManager.h"
#include "tycoon/TycoonCV.h"

using engine::DateTime;

struct User::Regeneration {
  int User::*value;
  DateTime User::*lastCharge;
  int maximum;
  int wait;
  engine::Event<int, int> User::*timerUpdate;
  engine::Event<> User::*used;
};

namespace {

DateTime Now() { return BackendManager::DateTimeNow(); }

// Whole seconds from `since` to now, halves to even; negative when `since` lies ahead.
long long Elapsed(DateTime since) {
  return static_cast<long long>(engine::RoundSecondsHalfEven((Now() - since).TotalSeconds()));
}

const User::Regeneration kEnergy{&User::gamePlayCurrency,
                                 &User::gamePlayCurrencyLastChargingTime,
                                 UserCV::EnergyBaseValue,
                                 UserCV::GamePlayCurrencyChargeWaitSecond,
                                 &User::OnGamePlayCurrencyTimerUpdate,
                                 &User::OnUseGamePlayCurrency};

const User::Regeneration kPetAction{&User::petActionCurrency,
                                    &User::petActionCurrencyLastChargingTime,
                                    UserCV::PetActionCurrencyBaseValue,
                                    UserCV::PetActionCurrencyChargeWaitSecond,
                                    &User::OnPetActionCurrencyTimerUpdate,
                                    &User::OnUsePetAtionCurrency};

}  // namespace

// A point arrives every wait + 1 seconds; the countdown runs from the wait down to 0.
void User::Tick(const Regeneration& rule) {
  int& value = this->*rule.value;
  DateTime& lastCharge = this->*rule.lastCharge;
  if (!BackendManager::IsConnectedInternet()) {
    // Nothing is credited offline, so the whole offline time counts at the first online tick.
    (this->*rule.timerUpdate).Invoke(value, 0);
    return;
  }
  const long long period = rule.wait + 1;
  const long long elapsed = Elapsed(lastCharge);
  const long long units = elapsed / period;
  const long long rest = elapsed - units * period;
  long long countdown = 0;
  if (units > 0 && value < rule.maximum) {
    const long long regenerated = value + units;
    if (regenerated < rule.maximum) {
      value = static_cast<int>(regenerated);
      lastCharge = Now().AddSeconds(static_cast<double>(-rest));
      countdown = rule.wait - rest;
    } else {
      value = rule.maximum;
      lastCharge = Now();
    }
    UserManager::Save(false);
  } else if (value < rule.maximum) {
    countdown = rule.wait - elapsed;
  }
  (this->*rule.timerUpdate).Invoke(value, static_cast<int>(countdown));
}

void User::Add(const Regeneration& rule, int count, bool overCharging) {
  int& value = this->*rule.value;
  if (static_cast<long long>(value) + count < rule.maximum || overCharging) {
    // Restarts the running period; the part already waited is lost.
    this->*rule.lastCharge = Now();
    value += count;
    if (&rule == &kEnergy) Tick(rule);
  } else {
    // Fills to the maximum but never takes away what an overcharge put above it.
    value = std::max(value, rule.maximum);
  }
  UserManager::Save(false);
}

// Reports before saving and announcing, so the timer restarts with the spend already stored.
void User::Use(const Regeneration& rule, int count, const UseCallback& useSuccess) {
  int& value = this->*rule.value;
  if (value < count) {
    if (useSuccess) useSuccess(false);
    return;
  }
  // Spending from a full bar starts regeneration at the spend; below it the running period goes on.
  if (value >= rule.maximum) this->*rule.lastCharge = Now();
  value -= count;
  if (useSuccess) useSuccess(true);
  UserManager::Save(false);
  (this->*rule.used).Invoke();
}

void User::UpdateGamePlayCurrencyValues() { Tick(kEnergy); }
void User::UpdatePetActionCurrencyValues() { Tick(kPetAction); }
void User::AddGamePlayCurrency(int count, bool overCharging) { Add(kEnergy, count, overCharging); }
void User::AddPetActionCurrency(int count, bool overCharging) { Add(kPetAction, count, overCharging); }
void User::UsePetActionCurrency(int count, const UseCallback& useSuccess) { Use(kPetAction, count, useSuccess); }

void User::UseGamePlayCurrency(int count, const UseCallback& useSuccess) {
  // While the buff runs, playing costs nothing.
  if (IsInfinityGameplayCurrency()) {
    if (useSuccess) useSuccess(true);
    return;
  }
  Use(kEnergy, count, useSuccess);
}

void User::UpdateTreatDispenserValues() {
  if (!BackendManager::IsConnectedInternet()) {
    OnTreatDispenserTimerUpdate.Invoke(0);
    return;
  }
  if (!TycoonCV::IsValidUseItem(TycoonItemType::CureOne)) {
    dispenserTreatCount = 0;
    dispenserLevel = 0;
    treatDispenserLastChargingTime = Now();
    OnTreatDispenserTimerUpdate.Invoke(0);
    return;
  }
  const int capacity = UserCV::GetMaxTreatDispenserCountRange(dispenserLevel);
  const int held = item_CureOne_count;
  if (held >= capacity) {
    dispenserTreatCount = 0;
    treatDispenserLastChargingTime = Now();
    OnTreatDispenserTimerUpdate.Invoke(0);
    return;
  }
  const long long wait = UserCV::TreatDispenserChargeWaitSecond;
  const long long period = wait + 1;
  const long long batch = UserCV::TreatDispenserChargingCount;
  const long long elapsed = Elapsed(treatDispenserLastChargingTime);
  const long long units = elapsed / period;
  const long long rest = elapsed - units * period;
  const long long gained = units * batch;
  const int room = capacity - held;
  long long countdown = 0;
  bool charged = false;
  if (gained <= 0) {
    if (dispenserTreatCount > room) {
      // Held boosters and stored treats together never pass the capacity.
      dispenserTreatCount = room;
      UserManager::Save(false);
    }
    countdown = dispenserTreatCount < room ? wait - elapsed : 0;
  } else if (dispenserTreatCount + gained > room) {
    dispenserTreatCount = room;
    treatDispenserLastChargingTime = Now();
    charged = true;
  } else {
    dispenserTreatCount += static_cast<int>(gained);
    if (dispenserTreatCount < capacity) {
      treatDispenserLastChargingTime = Now().AddSeconds(static_cast<double>(-rest));
      countdown = wait - rest;
    } else {
      treatDispenserLastChargingTime = Now();
    }
    charged = true;
  }
  if (charged) {
    if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetTreatDispenserAlert();
    UserManager::Save(false);
  }
  OnTreatDispenserTimerUpdate.Invoke(static_cast<int>(countdown));
}

void User::SetInfinityGamePlayCurrency(int second) {
  // A new buff never cuts short one that has longer to run; 0 or less ends the running one.
  if (second > 0 && RemainTime_InfinityGamePlayCurrency() > second) return;
  InfinityGPCurrencySeconds = second;
  InfinityGPCurrencyStartDate = Now();
  UserManager::Save(false);
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->SetInfinityTimer();
}

int User::RemainTime_InfinityGamePlayCurrency() const {
  const double since = (Now() - InfinityGPCurrencyStartDate).TotalSeconds();
  const double remain = static_cast<double>(InfinityGPCurrencySeconds) - engine::RoundSecondsHalfEven(since);
  return static_cast<int>(std::clamp(remain, -2147483648.0, 2147483647.0));
}

bool User::IsInfinityGameplayCurrency() const {
  if (RemainTime_InfinityGamePlayCurrency() > 0) return true;
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  return events && events->IsAvailable(QuillbitEventType::InfinityEnergy);
}

void User::SetCheckAdvertiseListSystem(bool save) {
  const DateTime now = Now();
  if ((now - AdvertiseResetTime).TotalDays() < 1.0) return;
  // However many days passed, the ladder moves on by one list.
  AdvertiseLevel = 0;
  AdvertiseListIndex = AdvertiseListIndex + 1 >= UserCV::AdRewardInfoLength ? 0 : AdvertiseListIndex + 1;
  AdvertiseResetTime = now.Date();
  if (save) UserManager::Save(false);
}

bool User::IsValidOpenAdvertiseListSystem() const {
  return (Now() - AdvertiseResetTime).TotalDays() < 1.0 && AdvertiseLevel < UserCV::AdvertiseRewardListItemCount;
}
