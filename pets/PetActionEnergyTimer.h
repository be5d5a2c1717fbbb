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

  void OnPetActionCurrencyTimerUpdate(int updatedCount, int remainSeconds);
  void OnUsePetAtionCurrency();

  // (energy, seconds to the next point); the seconds are 0 when full or offline.
  engine::Event<int, int> OnUpdatePetActionCurrency;

 protected:
  void Refill() override;
  bool NeedsTicking() const override;
  void TickingEnded() override;
  void Listen(User& user) override;
  void StopListening(User& user) override;

 private:
  int updateId_ = 0;
  int useId_ = 0;
  static engine::Ref<PetActionEnergyTimer> cache_;
};
