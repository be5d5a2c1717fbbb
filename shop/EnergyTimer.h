#pragma once
// The energy refill timer: once a second, while energy is below its maximum, it runs the profile's
// refill rule and passes every report on as its own event, which the currency bar and the energy
// popup show. At the maximum it reports (energy, 0) and stops; spending energy starts it again.
#include "engine/Event.h"
#include "profile/ProfileRefillTimer.h"

class User;

class EnergyTimer : public ProfileRefillTimer {
 public:
  static EnergyTimer* Instance();

  void OnGamePlayCurrencyTimerUpdate(int updatedCount, int remainSeconds);
  // Energy was spent: ticking starts again unless it runs.
  void OnUseGamePlayCurrency();

  // (energy, seconds to the next unit).
  engine::Event<int, int> OnUpdateGamePlayCurrencyTimer;

 protected:
  void Refill() override;
  bool NeedsTicking() const override;
  void TickingEnded() override;
  void Listen(User& user) override;
  void StopListening(User& user) override;

 private:
  int updateId_ = 0;
  int useId_ = 0;
  static engine::Ref<EnergyTimer> cache_;
};
