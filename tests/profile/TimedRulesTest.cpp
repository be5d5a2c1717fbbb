/*
 * Drives a player's timed values on a simulated clock: two energies that refill, a dispenser that
 * fills in batches, a buff that makes playing free, and the daily reset of the ad ladder. A test
 * writes fields straight into the current user, moves the clock, calls an update method, then
 * compares the fields, the profile saved under "User1" and the timer events. The fixture attaches
 * its handlers at construction and collects the event arguments in lists. Expected times are
 * relative to Start(), which stays put while the clock advances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "house/MainUIManager.h"
#include "engine/text/TextMesh.h"
#include "house/TopInfoBar.h"
#include "tests/profile/ProfileFixture.h"

namespace profile_test {
namespace {

using engine::DateTime;

class TimedRulesTest : public ProfileTest {
 protected:
  TimedRulesTest() {
    User& user = NewPlayer();
    user.OnGamePlayCurrencyTimerUpdate.Add([this](int value, int countdown) {
      energyReports.emplace_back(value, countdown);
      // Reading the store inside the handler captures its content at the moment of the event. If
      // the save came after the event, the entry would show the old value, or -1 when nothing was
      // stored yet.
      log.push_back("event saved=" + std::to_string(StoredEnergy()));
    });
    user.OnPetActionCurrencyTimerUpdate.Add([this](int value, int countdown) { petReports.emplace_back(value, countdown); });
    user.OnTreatDispenserTimerUpdate.Add([this](int countdown) { dispenserReports.push_back(countdown); });
  }
  User& user() { return *UserManager::user; }
  // The energy in the stored save, or -1 before the first save.
  static int StoredEnergy() {
    const auto text = engine::CheckedPrefs::TryGetString("User1");
    if (!text) return -1;
    return engine::json::GetInt(*engine::json::Parse(*text), "gp_C", -1);
  }
  // Puts the energy at `value` with its period started `secondsAgo` before now.
  void Energy(int value, double secondsAgo) {
    // The time counts back from the fixed Start(), so a call made after Advance gives a period
    // that is older by the advanced seconds. A negative secondsAgo puts the start in the future.
    user().gamePlayCurrency = value;
    user().gamePlayCurrencyLastChargingTime = Start().AddSeconds(-secondsAgo);
  }
  // Something must have reported energy before this is called, because back() on an empty vector
  // is undefined.
  std::pair<int, int> LastEnergy() const { return energyReports.back(); }

  std::vector<std::pair<int, int>> energyReports, petReports;
  std::vector<int> dispenserReports;
  std::vector<std::string> log;
};

// A unit takes 1801 seconds. For 2000 seconds, 2000 / 1801 gives one unit, the remainder 199
// becomes the age of the new period, and the countdown is 1800 - 199 = 1601.
TEST_F(TimedRulesTest, EnergyComesEveryWaitPlusOneSecond) {
  const struct {
    int value;
    double elapsed;
    int value_after;
    double lastChargeAgo;  // seconds before now after the tick
    int countdown;
  } cases[] = {
      {2, 2000, 3, 199, 1601},  // one unit, the remainder kept
      {3, 3700, 5, 0, 0},       // two units reach the maximum
      {4, 1800, 4, 1800, 0},    // the countdown reads 0 one second before the point
      {4, 1801, 5, 0, 0},
      {2, -50, 2, -50, 1850},   // a clock that moved back
      {6, 5000, 6, 5000, 0},    // above the maximum nothing regenerates
  };
  // Reaching the maximum of 5 drops the remainder: 3700 seconds hold two units and 98 seconds, yet
  // the period start becomes the present. A start in the future lengthens the wait to 1800 + 50 =
  // 1850 and takes no energy away.
  for (const auto& c : cases) {
    Energy(c.value, c.elapsed);
    user().UpdateGamePlayCurrencyValues();
    EXPECT_EQ(user().gamePlayCurrency, c.value_after) << c.elapsed;
    EXPECT_EQ(user().gamePlayCurrencyLastChargingTime, Start().AddSeconds(-c.lastChargeAgo)) << c.elapsed;
    EXPECT_EQ(LastEnergy(), std::make_pair(c.value_after, c.countdown)) << c.elapsed;
  }
}

TEST_F(TimedRulesTest, TheTickWritesTheFieldSavesThenReports) {
  Energy(2, 2000);
  user().UpdateGamePlayCurrencyValues();
  EXPECT_EQ(log, std::vector<std::string>{"event saved=3"});
}

TEST_F(TimedRulesTest, OfflineTimeIsCreditedAtTheFirstOnlineTick) {
  Energy(1, 0);
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Advance(7200);
  // Without a network the tick still reports, with a countdown of 0, but leaves the energy and the
  // period start alone. The untouched start lets the later tick count the full 7200 seconds.
  user().UpdateGamePlayCurrencyValues();
  EXPECT_EQ(LastEnergy(), std::make_pair(1, 0));
  EXPECT_EQ(user().gamePlayCurrency, 1);
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  user().UpdateGamePlayCurrencyValues();
  EXPECT_EQ(LastEnergy(), std::make_pair(4, 3));  // 7200 / 1801 = 3, remainder 1797
  EXPECT_EQ(user().gamePlayCurrencyLastChargingTime, Start().AddSeconds(7200 - 1797));
}

TEST_F(TimedRulesTest, PetActionEnergyRegeneratesOnItsOwnClock) {
  user().petActionCurrency = 1;
  // 3602 is 2 * 1801, so two units arrive with no remainder and a full 1800 seconds lie ahead.
  user().petActionCurrencyLastChargingTime = Start().AddSeconds(-3602);
  user().UpdatePetActionCurrencyValues();
  EXPECT_EQ(user().petActionCurrency, 3);
  EXPECT_EQ(petReports.back(), std::make_pair(3, 1800));
  EXPECT_TRUE(energyReports.empty());
}

TEST_F(TimedRulesTest, SpendingFromAFullBarStartsThePeriod) {
  int used = 0;
  user().OnUseGamePlayCurrency.Add([&] { ++used; });
  // A full bar has no running period. If the spend kept the start of 4000 seconds ago, the next
  // tick would find two finished periods and give the unit straight back.
  Energy(5, 4000);
  bool ok = false;
  user().UseGamePlayCurrency(1, [&](bool r) { ok = r; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(user().gamePlayCurrency, 4);
  EXPECT_EQ(user().gamePlayCurrencyLastChargingTime, Start());
  EXPECT_EQ(StoredEnergy(), 4);
  EXPECT_EQ(used, 1);

  // Below the maximum a period is already running and the spend keeps its start, or frequent
  // spending would push the next unit further and further away.
  Energy(3, 1000);
  user().UseGamePlayCurrency(1, [&](bool r) { ok = r; });
  EXPECT_EQ(user().gamePlayCurrencyLastChargingTime, Start().AddSeconds(-1000));
  user().UseGamePlayCurrency(3, [&](bool r) { ok = r; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(user().gamePlayCurrency, 2);
  EXPECT_EQ(used, 2);

  // The callback hears of the spend before it is saved and announced.
  std::vector<std::string> order;
  user().OnUsePetAtionCurrency.Add([&] { order.push_back("event"); });
  user().petActionCurrency = 4;
  user().UsePetActionCurrency(2, [&](bool r) { order.push_back(std::string("callback ") + (r ? "true" : "false")); });
  EXPECT_EQ(order, (std::vector<std::string>{"callback true", "event"}));
  EXPECT_EQ(user().petActionCurrency, 2);
}

TEST_F(TimedRulesTest, AddingEnergy) {
  Energy(3, 1000);
  user().AddGamePlayCurrency(1, false);
  EXPECT_EQ(user().gamePlayCurrency, 4);
  EXPECT_EQ(LastEnergy(), std::make_pair(4, 1800));  // the period restarted

  Energy(3, 1000);
  // The sum 3 + 3 is cut to the maximum of 5. This path keeps the old period start, unlike the add
  // above, which ends below the maximum.
  user().AddGamePlayCurrency(3, false);
  EXPECT_EQ(user().gamePlayCurrency, 5);
  EXPECT_EQ(user().gamePlayCurrencyLastChargingTime, Start().AddSeconds(-1000));

  Energy(3, 1000);
  user().AddGamePlayCurrency(3, true);
  EXPECT_EQ(user().gamePlayCurrency, 6);
  EXPECT_EQ(LastEnergy(), std::make_pair(6, 0));

  // An add without overcharge never takes back what an overcharge gave.
  user().AddGamePlayCurrency(1, false);
  EXPECT_EQ(user().gamePlayCurrency, 6);
  EXPECT_EQ(StoredEnergy(), 6);
  user().petActionCurrency = 9;
  // The cap limits the gain, not the balance: 9 is already above the maximum of 4 and stays.
  // Taking the smaller of sum and maximum would cost the player 5 units.
  user().AddPetActionCurrency(2, false);
  EXPECT_EQ(user().petActionCurrency, 9);
  user().petActionCurrency = 2;
  user().AddPetActionCurrency(5, false);
  EXPECT_EQ(user().petActionCurrency, 4);
}

TEST_F(TimedRulesTest, TheBuffMakesPlayingFreeAndIsNeverCutShortByAShorterOne) {
  TopInfoBar* bar = engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
  engine::DeviceClock::Set(DateTime(2026, 3, 2, 10, 0, 0));
  user().SetInfinityGamePlayCurrency(900);
  EXPECT_FALSE(bar->Text_GamePlayCurrency->gameObject()->activeSelf());
  Advance(600);
  EXPECT_EQ(user().RemainTime_InfinityGamePlayCurrency(), 300);
  // A new duration counts from now and is not added to the rest: 900 with 300 left gives 900, not
  // 1200. The later end wins, so 200 changes nothing.
  user().SetInfinityGamePlayCurrency(900);
  EXPECT_EQ(user().RemainTime_InfinityGamePlayCurrency(), 900);
  user().SetInfinityGamePlayCurrency(200);  // a shorter reward leaves the running buff alone
  EXPECT_EQ(user().RemainTime_InfinityGamePlayCurrency(), 900);

  Energy(2, 0);
  bool ok = false;
  user().UseGamePlayCurrency(1, [&](bool r) { ok = r; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(user().gamePlayCurrency, 2);

  // Zero is the exception to the later end winning: it stops the running buff at once, and the
  // next spend takes energy again.
  user().SetInfinityGamePlayCurrency(0);
  EXPECT_FALSE(user().IsInfinityGameplayCurrency());
  user().UseGamePlayCurrency(1, [&](bool r) { ok = r; });
  EXPECT_EQ(user().gamePlayCurrency, 1);
}

struct DispenserCase {
  const char* name;
  int level;
  int held;
  int stored;
  double elapsed;
  int storedAfter;
  double lastChargeAgo;
  int countdown;
};

// A batch adds 5 after 9001 seconds, and stored and held boosters share the capacity of the level.
// Level 2 has room for 11: with 4 held and 5 stored, 2 places are left, so the batch ends at 7.
// Filling up moves the period start to the present.
TEST_F(TimedRulesTest, TheDispenserFillsByBatchesUpToItsCapacity) {
  const DispenserCase cases[] = {
      {"one batch fills level 0", 0, 0, 0, 9001, 5, 0, 0},
      {"capped at the capacity", 1, 0, 5, 9001, 8, 0, 0},
      {"three batches and the rest", 5, 0, 0, 3 * 9001 + 100, 15, 100, 8900},
      {"no batch yet", 1, 0, 2, 100, 2, 100, 8900},
      {"held boosters take room", 2, 4, 0, 9001, 5, 0, 9000},
      {"and the next batch fills that room only", 2, 4, 5, 9001, 7, 0, 0},
      {"held boosters at the capacity empty it", 0, 5, 3, 50000, 0, 0, 0},
      {"an older overfull store is trimmed", 1, 0, 10, 10, 8, 10, 0},
  };
  // The booster is open from stage 18 on.
  user().PlayedStageInfo.clear();
  for (int i = 0; i < 19; ++i) user().PlayedStageInfo.emplace_back(i, 1);
  for (const auto& c : cases) {
    user().dispenserLevel = c.level;
    user().item_CureOne_count = c.held;
    user().dispenserTreatCount = c.stored;
    user().treatDispenserLastChargingTime = Start().AddSeconds(-c.elapsed);
    user().UpdateTreatDispenserValues();
    EXPECT_EQ(user().dispenserTreatCount, c.storedAfter) << c.name;
    EXPECT_EQ(user().treatDispenserLastChargingTime, Start().AddSeconds(-c.lastChargeAgo)) << c.name;
    EXPECT_EQ(dispenserReports.back(), c.countdown) << c.name;
    // Held boosters may use up the capacity by themselves and are not taken away; then the store
    // has to be 0, which the maximum on the right allows for.
    EXPECT_LE(user().dispenserTreatCount + user().item_CureOne_count,
              std::max(UserCV::GetMaxTreatDispenserCountRange(c.level), user().item_CureOne_count)) << c.name;
  }
}

TEST_F(TimedRulesTest, TheDispenserRestsUntilTheBoosterIsOpenAndRefreshesTheLobby) {
  user().dispenserLevel = 3;
  user().dispenserTreatCount = 4;
  user().treatDispenserLastChargingTime = Start().AddSeconds(-20000);
  // While the booster is closed the update also discards the elapsed time, otherwise 20000 seconds
  // would pay out as soon as it opens.
  user().UpdateTreatDispenserValues();
  EXPECT_EQ(user().dispenserLevel, 0);
  EXPECT_EQ(user().dispenserTreatCount, 0);
  EXPECT_EQ(user().treatDispenserLastChargingTime, Start());
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));

  MainUIManager* lobby = engine::GameObject::Create("Lobby")->AddComponent<MainUIManager>();
  lobby->BuildLobby(lobby->transform());
  user().ClearedTutorialList = {30};
  Advance(9001);
  user().UpdateTreatDispenserValues();
  EXPECT_EQ(user().dispenserTreatCount, 5);
  EXPECT_TRUE(lobby->Go_TreatDispenserAlert->activeSelf());
  EXPECT_TRUE(engine::Prefs::HasKey("User1"));

  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Advance(9001);
  user().UpdateTreatDispenserValues();
  EXPECT_EQ(user().dispenserTreatCount, 5);
  EXPECT_EQ(dispenserReports.back(), 0);
}

TEST_F(TimedRulesTest, TheAdLadderResetsOnceOnALaterDay) {
  // The step to the next list wraps from index 2 to 0. The reset time is kept as a bare date, so a
  // second call on the same day finds nothing to do and level 7 survives.
  user().AdvertiseListIndex = 2;
  user().AdvertiseLevel = 5;
  user().AdvertiseResetTime = DateTime(2026, 3, 1);
  user().SetCheckAdvertiseListSystem(true);
  EXPECT_EQ(user().AdvertiseLevel, 0);
  EXPECT_EQ(user().AdvertiseListIndex, 0);
  EXPECT_EQ(user().AdvertiseResetTime, DateTime(2026, 3, 2));
  EXPECT_TRUE(engine::Prefs::HasKey("User1"));
  user().AdvertiseLevel = 7;
  user().SetCheckAdvertiseListSystem(true);
  EXPECT_EQ(user().AdvertiseLevel, 7);
  EXPECT_FALSE(user().IsValidOpenAdvertiseListSystem());

  // Many days later the ladder still moves on by one list.
  engine::DeviceClock::Set(DateTime(2026, 3, 9, 0, 0, 0));
  EXPECT_FALSE(user().IsValidOpenAdvertiseListSystem());
  user().SetCheckAdvertiseListSystem(false);
  EXPECT_EQ(user().AdvertiseListIndex, 1);
  EXPECT_TRUE(user().IsValidOpenAdvertiseListSystem());
}

}  // namespace
}  // namespace profile_test
