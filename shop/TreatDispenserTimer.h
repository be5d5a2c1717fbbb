#pragma once
// The treat dispenser's refill timer, one persistent object started by the loading scene. Once a
// second, while the held treats and the stored ones together are below the dispenser's capacity, it
// runs the profile's refill rule and passes each report on as its own event; once they reach the
// capacity it announces the dispenser full and stops. Using a treat, buying storage and a cloud load
// start it again.
#include "engine/Event.h"
#include "profile/ProfileRefillTimer.h"

class User;

class TreatDispenserTimer : public ProfileRefillTimer {
 public:
  static TreatDispenserTimer* Instance();

  // isReCheck true restarts the dispenser's charge period from the server-corrected now; then the
  // ticking starts unless it runs.
  void StartTimer(bool isReCheck);

  // Seconds to the next charge.
  engine::Event<int> OnUpdateTreatDispenser;
  // The dispenser is full: the ticking has stopped.
  engine::Event<> OnFinishTreatDispenser;

  void OnTreatDispenserTimerUpdate(int remainSecond);

 protected:
  void Refill() override;
  bool NeedsTicking() const override;
  void TickingEnded() override;
  void Listen(User& user) override;
  void StopListening(User& user) override;

 private:
  int updateId_ = 0;
};
