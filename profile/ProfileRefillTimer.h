#pragma once
// The shared shape of the long-lived refill timers (energy, pet-action energy, treat dispenser):
// started by the loading scene, they listen to the loaded profile's events and run their profile
// rule once a second while a profile is loaded and, for the timers that say so, only while their
// value still needs refilling.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

class User;

class ProfileRefillTimer : public engine::Component {
 public:
  // Nothing without a loaded profile; else listens to it and starts ticking unless it runs.
  void Initialize();
  bool IsRunning() const { return running_; }
  // After a server save was loaded: stops, leaves the profile it listened to, runs one refill step,
  // listens to the profile now loaded and starts ticking again.
  void ForcedRefresh();

  void OnDestroy() override;

 protected:
  virtual void Refill() = 0;
  // Checked before every tick; ticking ends once it answers false.
  virtual bool NeedsTicking() const { return true; }
  // Runs when ticking ended because NeedsTicking answered false.
  virtual void TickingEnded() {}
  // Adds this timer's listeners to the profile, and takes them off again.
  virtual void Listen(User& /*user*/) {}
  virtual void StopListening(User& /*user*/) {}

  // Starts the routine unless it runs (without a profile: nothing).
  void StartTicking();
  // Stops the routine, so that the next start makes a fresh one.
  void StopTicking();
  // Listens to the loaded profile, leaving the one listened to before.
  void Subscribe();
  void Unsubscribe();
  // Whether the listeners sit on the profile loaded now.
  bool ListensToLoadedProfile() const;

 private:
  engine::Routine Tick();
  bool running_ = false;
  User* listened_ = nullptr;
  std::uint64_t listenedSerial_ = 0;
};
