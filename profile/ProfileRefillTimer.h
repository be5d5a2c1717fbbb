#pragma once
// The shared shape of the long-lived refill timers (energy, pet-action energy, treat dispenser):
// started by the loading scene, they run their profile rule once a second while a profile is loaded
// and, for the timers that say so, only while their value still needs refilling.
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
  // Checked before every tick; ticking ends once it answers false.
  virtual bool NeedsTicking() const { return true; }
  // Runs when ticking ended because NeedsTicking answered false.
  virtual void TickingEnded() {}
  // Stops the routine, so that the next Initialize starts a fresh one.
  void StopTicking();

 private:
  engine::Routine Tick();
  bool running_ = false;
};
