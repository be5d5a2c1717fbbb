#pragma once
// The treat dispenser's refill timer.
//
// First version: it keeps the restart requests the profile makes; the one-second routine arrives
// with the treat dispenser.
#include "profile/ProfileRefillTimer.h"

class TreatDispenserTimer : public ProfileRefillTimer {
 public:
  static TreatDispenserTimer* Instance();

  // isReCheck true restarts the dispenser's charge period from the server-corrected now.
  void StartTimer(bool isReCheck);

  int startCount = 0;

 protected:
  void Refill() override;

 public:
  bool lastReCheck = false;
};
