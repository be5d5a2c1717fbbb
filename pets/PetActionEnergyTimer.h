#pragma once
// The pet-action energy refill timer. First version: the profile's refill rule once a
// second; its display and events arrive with the pets.
#include "profile/ProfileRefillTimer.h"

class PetActionEnergyTimer : public ProfileRefillTimer {
 public:
  static PetActionEnergyTimer* Instance();

 protected:
  void Refill() override;

 private:
  static engine::Ref<PetActionEnergyTimer> cache_;
};
