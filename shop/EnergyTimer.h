#pragma once
// The energy refill timer. First version: the profile's refill rule once a
// second; its display and events arrive with the shop.
#include "profile/ProfileRefillTimer.h"

class EnergyTimer : public ProfileRefillTimer {
 public:
  static EnergyTimer* Instance();

 protected:
  void Refill() override;

 private:
  static engine::Ref<EnergyTimer> cache_;
};
