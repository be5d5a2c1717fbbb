// The pet-action energy timer over simulated seconds: full, after a spend, overcharged, offline,
// and a refresh onto a replaced profile.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "pets/PetActionEnergyTimer.h"
#include "profile/UserCV.h"
#include "shop/EnergyTimer.h"
#include "tests/pets/PetFixture.h"

namespace pets_test {
namespace {

using Report = std::pair<int, int>;

class PetRosterEnergyTimer : public PetTest {
 protected:
  PetRosterEnergyTimer() {
    timer = engine::GameObject::Create("PetActionEnergyTimer")->AddComponent<PetActionEnergyTimer>();
    // Stores each report in order as the energy count and the seconds until the next point.
    timer->OnUpdatePetActionCurrency.Add([this](int count, int seconds) { reports.emplace_back(count, seconds); });
  }
  // One second of game time and of the clocks.
  void Second() {
    // The clock moves first, so a tick that falls into the three frames already sees the new time.
    Advance(1);
    harness_.Steps(3, 1.0f / 3);
  }
  // Hands over the reports and leaves the list empty, so each check covers only what came since
  // the last call.
  std::vector<Report> Take() { return std::exchange(reports, {}); }

  PetActionEnergyTimer* timer = nullptr;
  std::vector<Report> reports;
};

TEST_F(PetRosterEnergyTimer, FullEnergyReportsOnceAndRests) {
  timer->Initialize();
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_TRUE(Take().empty()) << "nothing without a profile";
  User& user = NewPlayer();
  ASSERT_EQ(user.petActionCurrency, UserCV::GetMaxPetActionCurrencyRange());
  timer->Initialize();
  // A full count of 4 has nothing to wait for, hence 0 seconds.
  EXPECT_EQ(Take(), std::vector<Report>{Report(4, 0)});
  EXPECT_FALSE(timer->IsRunning());
  for (int i = 0; i < 3; ++i) Second();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PetRosterEnergyTimer, ASpendRestartsTickingUntilThePointIsBack) {
  User& user = NewPlayer();
  timer->Initialize();
  Take();
  bool spent = false;
  UserManager::UsePetActionCurrency(1, [&spent](bool ok) { spent = ok; });
  ASSERT_TRUE(spent);
  EXPECT_TRUE(timer->IsRunning());
  Second();
  Second();
  // The first report comes from the spend itself with the whole 1800 seconds, the other two from
  // the ticks that follow.
  EXPECT_EQ(Take(), (std::vector<Report>{{3, 1800}, {3, 1799}, {3, 1798}}));
  // 1801 seconds after the spend the point is back: the refill reports it, the next tick rests.
  Advance(1801 - 3);
  // Two seconds have passed, 1798 were just added and this call adds one more: 1801 in all.
  Second();
  EXPECT_EQ(user.petActionCurrency, 4);
  EXPECT_EQ(Take(), std::vector<Report>{Report(4, 0)});
  Second();
  // The tick after the refill finds full energy, reports it once more and stops the timer.
  EXPECT_EQ(Take(), std::vector<Report>{Report(4, 0)});
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(PetRosterEnergyTimer, OverchargedEnergyStopsAtTheNextTick) {
  User& user = NewPlayer();
  timer->Initialize();
  UserManager::UsePetActionCurrency(2, nullptr);
  Take();
  // 2 are left of 4, and adding 5 gives 7: this grant may go over the maximum.
  UserManager::AddPetActionCurrency(5, true);
  EXPECT_EQ(user.petActionCurrency, 7);
  Second();
  EXPECT_EQ(Take(), std::vector<Report>{Report(7, 0)});
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(PetRosterEnergyTimer, OfflineTicksReportTheCountAndGrantNothing) {
  User& user = NewPlayer();
  timer->Initialize();
  UserManager::UsePetActionCurrency(2, nullptr);
  Take();
  SetOnline(false);
  // Four times 1800 seconds, more than enough for the two missing points, so only being offline
  // can hold them back.
  Advance(7200);
  Second();
  Second();
  EXPECT_EQ(Take(), (std::vector<Report>{{2, 0}, {2, 0}}));
  EXPECT_EQ(user.petActionCurrency, 2);
  // The timer keeps ticking offline, which is how it notices that the connection is back.
  EXPECT_TRUE(timer->IsRunning());
  // Back online the whole time away counts.
  SetOnline(true);
  Second();
  // The time away would cover four points, but charging stops at the maximum.
  EXPECT_EQ(user.petActionCurrency, 4);
}

TEST_F(PetRosterEnergyTimer, ForcedRefreshListensToTheProfileNowLoaded) {
  NewPlayer();
  timer->Initialize();
  UserManager::UsePetActionCurrency(1, nullptr);
  // A cloud load replaces the record.
  UserManager::Save(false);
  // Saved first, so the new object starts with the spent count of 3. The timer's subscriptions
  // were on the old object and are gone with it.
  UserManager::user.reset();
  UserManager::Load();
  // Bound only after the load; a reference taken earlier would point at the destroyed profile.
  User& replaced = *UserManager::user;
  Take();
  timer->ForcedRefresh();
  EXPECT_EQ(replaced.OnPetActionCurrencyTimerUpdate.Count(), 1u);
  EXPECT_EQ(replaced.OnUsePetAtionCurrency.Count(), 1u);
  EXPECT_TRUE(timer->IsRunning());
  // The refresh's own step runs before it listens again; the routine's first tick reports.
  EXPECT_EQ(Take(), std::vector<Report>{Report(3, 1800)});
  timer->ForcedRefresh();
  EXPECT_EQ(replaced.OnPetActionCurrencyTimerUpdate.Count(), 1u) << "subscribed once, not twice";
}

TEST_F(PetRosterEnergyTimer, TheEnergyTimerOnTheSameBaseStillTicksWhileAProfileIsLoaded) {
  User& user = NewPlayer();
  auto* energy = engine::GameObject::Create("EnergyTimer")->AddComponent<EnergyTimer>();
  user.gamePlayCurrency = 0;
  user.gamePlayCurrencyLastChargingTime = profile_test::Start();
  energy->Initialize();
  // One second more than a full wait since the charging time set above, so at least one point is
  // due.
  Advance(UserCV::GamePlayCurrencyChargeWaitSecond + 1);
  Second();
  EXPECT_GE(user.gamePlayCurrency, 1);
  EXPECT_TRUE(energy->IsRunning());
}

}  // namespace
}  // namespace pets_test
