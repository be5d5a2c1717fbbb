#pragma once
// The pet-action energy refill timer: once a second, while the energy is below its maximum, it runs
// the profile's refill rule and passes every report on as its own event, which the currency bar
// shows. At the maximum it reports (energy, 0) and rests until energy is spent.
#include "engine/Event.h"
#include "profile/ProfileRefillTimer.h"

class User;

class PetActionEnergyTimer : public ProfileRefillTimer {
 public:
  static PetActionEnergyTimer* Instance();

  // Nothing without a loaded profile; else listens to it and starts ticking.
  void Initialize();
  // Stops, leaves the profile it listened to, runs one refill step, listens to the profile now
  // loaded (a cloud load may have replaced it) and starts ticking again.
  void ForcedRefresh();

  void OnPetActionCurrencyTimerUpdate(int updatedCount, int remainSeconds);
  void OnUsePetAtionCurrency();

  // (energy, seconds to the next point); the seconds are 0 when full or offline.
  engine::Event<int, int> OnUpdatePetActionCurrency;

  void OnDestroy() override;

 protected:
  void Refill() override;
  bool NeedsTicking() const override;
  void TickingEnded() override;

 private:
  void Subscribe();
  void Unsubscribe();

  User* listened_ = nullptr;
  int updateId_ = 0;
  int useId_ = 0;
  static engine::Ref<PetActionEnergyTimer> cache_;
};
