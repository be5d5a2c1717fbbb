#pragma once
// The shared shape of the long-lived refill timers (energy, pet-action energy, treat dispenser):
// started by the loading scene, they run their profile rule once a second while a profile is loaded.
#include "engine/Component.h"
#include "engine/Routine.h"

class ProfileRefillTimer : public engine::Component {
 public:
  // Does nothing without a loaded profile or while already running.
  void Initialize();
  bool IsRunning() const { return running_; }
  // After a server save was loaded: one update from the new profile, then the routine anew.
  void ForcedRefresh();

 protected:
  virtual void Refill() = 0;

 private:
  engine::Routine Tick();
  bool running_ = false;
};
