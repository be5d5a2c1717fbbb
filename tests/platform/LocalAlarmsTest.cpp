// The reminders scheduled on pause: each one's wait from server now and the profile, the fixed
// settings, and the pause, resume and quit hooks.
#include <gtest/gtest.h>

#include <map>

#include "engine/DeviceClock.h"
#include "pets/PetManager.h"
#include "platform/ExternalCV.h"
#include "sdk/notification/LocalNotifications.h"
#include "shell/Localization.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

using engine::DateTime;
using Scheduled = std::map<int, std::int64_t>;  // id -> delay in seconds

// Checks which reminders SetLocalAlarms leaves pending and how long each one waits. A test sets
// the device clock, shapes the profile and pets, triggers the scheduling directly or through pause
// and quit, and compares a map of ids and seconds. The clock has to be set before any profile or
// pet time is made, since those times are taken relative to its now. Scheduling replaces the
// earlier set, so the expected map is the complete one.
class LocalAlarmsTest : public PlatformTest {
 protected:
  // The base from which cases differ: two quests cleared, full pet energy and alarms on, enough
  // for reminders to be scheduled.
  LocalAlarmsTest() {
    User& user = NewPlayer();
    user.ClearedQuestList = {0, 1};
    user.petActionCurrency = UserCV::GetMaxPetActionCurrencyRange();
    UserManager::SetReceiveAlarm(true);
  }
  static Scheduled Pending() {
    Scheduled found;
    // Delays are held in milliseconds; the integer division drops any part of a second.
    for (const auto& n : sdk::LocalNotifications::Pending()) found[n.id] = n.delayMs / 1000;
    return found;
  }
  // Sets the four care flags together and places the last cycle the given number of seconds in the
  // past. The pet stays owned by PetManager, so the reference ends when Pets is cleared.
  static Pet& AddPet(bool allCared, double secondsSinceCycle = 0) {
    Pet* pet = PetManager::Create(1, false);
    pet->IsCompleteEatGame = pet->IsCompleteWashGame = pet->IsCompletePlayGame = pet->IsCompleteStrokeGame = allCared;
    pet->ActCompleteTime = engine::DeviceClock::Now().AddSeconds(-secondsSinceCycle);
    return *pet;
  }
};

TEST_F(LocalAlarmsTest, EachReminderWaitsByItsRule) {
  struct Case {
    const char* name;
    DateTime now;
    std::function<void(User&)> setup;
    Scheduled expected;
  };
  // Seconds from today's midnight to 18:00 on the 7th, 15th and 30th day after: 7 x 86400 + 64800
  // = 669600, and likewise for the others.
  constexpr std::int64_t kDay7 = 669600, kDay15 = 1360800, kDay30 = 2656800;
  const auto at = [](int h, int m, int s) { return DateTime(2026, 3, 2, h, m, s); };
  // Takes the seconds since midnight and adds the three comeback reminders to the case's own. At
  // 10:00 s is 36000, so id 0 waits 669600 - 36000 = 633600.
  const auto comebacks = [&](std::int64_t s, Scheduled more) {
    more[0] = kDay7 - s;
    more[1] = kDay15 - s;
    more[2] = kDay30 - s;
    return more;
  };
  // Tutorial 46 unlocks the pet reminder; cases that do not use this expect no id 5.
  const auto withPets = [](User& user) { user.ClearedTutorialList.push_back(46); };
  // Waits for the daily reward, the quest and the 13:00 care end one second after the moment
  // itself. At 10:00 the reward at 20:00 gives 36000 + 1. A quest of 3600 s begun 600 s ago gives
  // 3001, while one of 600 s begun 601 s ago gives -1 + 1 = 0 and is left out.
  const Case cases[] = {
      {"comebacks and the due daily reward at 10:00", at(10, 0, 0), [](User&) {}, comebacks(36000, {{4, 36001}})},
      {"daily reward due at 19:59:59 fires at 20:00 plus one", at(19, 59, 59), [](User&) {},
       comebacks(71999, {{4, 2}})},
      {"daily reward at 20:00 waits for tomorrow's", at(20, 0, 0), [](User&) {}, comebacks(72000, {{4, 86401}})},
      {"daily reward not due yet waits for tomorrow's", at(9, 0, 0),
       [](User& user) { user.dailyRewardLastReceiveTime = engine::DeviceClock::Now().AddHours(-1); },
       comebacks(32400, {{4, 126001}})},
      {"automatic quest running", at(10, 0, 0),
       [](User& user) { user.autoStartQuest = AutoStartedQuest(3, engine::DeviceClock::Now().AddSeconds(-600), 3600); },
       comebacks(36000, {{3, 3001}, {4, 36001}})},
      {"automatic quest over by exactly one second gives none", at(10, 0, 0),
       [](User& user) { user.autoStartQuest = AutoStartedQuest(3, engine::DeviceClock::Now().AddSeconds(-601), 600); },
       comebacks(36000, {{4, 36001}})},
      {"automatic quest long over is skipped, not handed on", at(10, 0, 0),
       [](User& user) { user.autoStartQuest = AutoStartedQuest(3, engine::DeviceClock::Now().AddSeconds(-9000), 600); },
       comebacks(36000, {{4, 36001}})},
      {"a care left at 12:59 waits for 13:00", at(12, 59, 0),
       [&](User& user) {
         withPets(user);
         AddPet(true, 100);
         // One pet still needing care is enough to choose the 13:00 rule, even beside a pet that
         // has had all of it.
         AddPet(false);
       },
       comebacks(46740, {{4, 25261}, {5, 61}})},
      {"a care left at 13:00 waits for tomorrow's 13:00", at(13, 0, 0),
       [&](User& user) {
         withPets(user);
         AddPet(false);
       },
       comebacks(46800, {{4, 25201}, {5, 86401}})},
      {"all cared, the last cycle ends in 100 s: at least 300", at(10, 0, 0),
       [&](User& user) {
         withPets(user);
         AddPet(true, 3600);
         // This pet has 100 s left, which is below the minimum, so 300 is expected.
         AddPet(true, PetCV::PetActionWaitSecond - 100);
       },
       comebacks(36000, {{4, 36001}, {5, 300}})},
      {"all cared, energy refilling for longer", at(10, 0, 0),
       [&](User& user) {
         withPets(user);
         AddPet(true, PetCV::PetActionWaitSecond - 100);
         // The pet alone would give the minimum of 300, but the energy takes longer: 7200 s from
         // the last charge, less the 600 already gone, leaves 6600.
         user.petActionCurrency = 3;
         user.petActionCurrencyLastChargingTime = engine::DeviceClock::Now().AddSeconds(-600);
       },
       comebacks(36000, {{4, 36001}, {5, 6600}})},
      {"no pets: a whole cycle", at(10, 0, 0), withPets, comebacks(36000, {{4, 36001}, {5, PetCV::PetActionWaitSecond}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::DeviceClock::Set(c.now);
    // Removes what the previous case saved, so that NewPlayer does not start from it.
    for (const char* key : {"User1", "User4", "User5"}) engine::Prefs::DeleteKey(key);
    NewPlayer();
    // Fetched after NewPlayer, because that call may replace the profile the older reference
    // pointed to.
    User& user = *UserManager::user;
    user.ClearedQuestList = {0, 1};
    user.petActionCurrency = UserCV::GetMaxPetActionCurrencyRange();
    PetManager::Pets.clear();
    // Runs after the base values are restored, so a case can override them, as the one with 3
    // energy does.
    c.setup(user);
    bridge->SetLocalAlarms();
    EXPECT_EQ(Pending(), c.expected);
  }
}

TEST_F(LocalAlarmsTest, EveryReminderCarriesItsTextsAndTheFixedSettings) {
  engine::DeviceClock::Set(DateTime(2026, 3, 2, 10, 0, 0));
  UserManager::user->ClearedTutorialList.push_back(46);
  bridge->SetLocalAlarms();
  const auto& pending = sdk::LocalNotifications::Pending();
  // Six ids less the automatic quest, which is not running here.
  ASSERT_EQ(pending.size(), 5u);
  // Indexed by reminder id; the empty entry keeps the place of id 3 so that the later titles line
  // up.
  const char* titles[] = {"LocalAlarm7DayTitle", "LocalAlarm15DayTitle", "LocalAlarm30DayTitle", "",
                          "LocalAlarmDailyRWTitle", "LocalAlarmPetActTitle"};
  for (const auto& n : pending) {
    SCOPED_TRACE(n.id);
    EXPECT_EQ(n.title, Localization::Get(titles[n.id]));
    EXPECT_NE(n.title, titles[n.id]);  // a real text, not the key
    EXPECT_EQ(n.message, ExternalCV::GetLocalAlarmDescription(static_cast<AlarmType>(n.id)));
    EXPECT_EQ(n.color, (sdk::NotificationColor{0, 254, 111, 255}));
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.largeIcon, "");
    EXPECT_EQ(n.soundName, "");
    EXPECT_EQ(n.channel, "default");
    EXPECT_TRUE(n.actions.empty());
  }
  // One past the last reminder id: an unknown type gives an empty title.
  EXPECT_EQ(ExternalCV::GetLocalAlarmTitle(static_cast<AlarmType>(6)), "");
}

TEST_F(LocalAlarmsTest, PauseSchedulesResumeWithdrawsAndTheNextPauseCountsAfresh) {
  // 10:00 server time, alarms on, two quests and tutorial 46 cleared, an automatic quest running,
  // pets to care for.
  engine::DeviceClock::Set(DateTime(2026, 3, 2, 10, 0, 0));
  User& user = *UserManager::user;
  user.ClearedTutorialList.push_back(46);
  user.autoStartQuest = AutoStartedQuest(3, engine::DeviceClock::Now().AddSeconds(-600), 3600);
  AddPet(false);

  harness_.engine().SetApplicationPause(true);
  // At 10:00 the care reminder waits three hours for 13:00, 10800 + 1. The first delay, 633600 s,
  // is 7 days and 8 hours and lands on 18:00 on 9 March.
  EXPECT_EQ(Pending(), (Scheduled{{0, 633600}, {1, 1324800}, {2, 2620800}, {3, 3001}, {4, 36001}, {5, 10801}}));
  EXPECT_EQ(sdk::LocalNotifications::Pending()[0].fireTime, DateTime(2026, 3, 9, 18, 0, 0));
  // Half an hour passes while paused; after the resume the next pause has to count from the new
  // now, so the waits shrink by 1800.
  engine::DeviceClock::Advance(1800);
  harness_.engine().SetApplicationPause(false);
  EXPECT_TRUE(Pending().empty());

  harness_.engine().SetApplicationPause(true);
  EXPECT_EQ(Pending().at(0), 633600 - 1800);
  EXPECT_EQ(Pending().at(3), 3001 - 1800);
  harness_.engine().SetApplicationPause(false);

  // Quitting schedules as a pause does, and all six are pending again.
  harness_.engine().SendApplicationQuit();
  EXPECT_EQ(Pending().size(), 6u);
}

TEST_F(LocalAlarmsTest, NothingIsScheduledOfflineWithAlarmsOffOrBeforeTwoQuests) {
  struct Case {
    const char* name;
    std::function<void()> setup;
  };
  const Case cases[] = {
      {"offline",
       [] { engine::Application::internetReachability = engine::NetworkReachability::NotReachable; }},
      {"alarms off", [] { UserManager::SetReceiveAlarm(false); }},
      {"one quest", [] { UserManager::user->ClearedQuestList = {0}; }},
      {"no profile", [] { UserManager::user.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case: the profile, the alarm switch and the network must all be back, or
    // the scheduling just below would leave nothing to withdraw.
    NewPlayer().ClearedQuestList = {0, 1};
    UserManager::SetReceiveAlarm(true);
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    bridge->SetLocalAlarms();
    // Without a set in place first, the empty list at the end would prove nothing.
    ASSERT_FALSE(Pending().empty());
    c.setup();
    bridge->SetLocalAlarms();
    EXPECT_TRUE(Pending().empty());  // and the earlier set is withdrawn
  }
}

TEST(LocalNotificationsStandIn, ANegativeDelayIsRefusedAndAnIdScheduledAgainReplaced) {
  test::GameHarness harness(test::GameHarness::Options{false, 12345});
  // The refused call returns -1, logs a line and leaves no entry behind.
  EXPECT_EQ(sdk::LocalNotifications::Schedule(3, -1000, "t", "m", {}, true, true, true, "", "", "default", {}), -1);
  EXPECT_TRUE(harness.Logged("negative delay"));
  EXPECT_TRUE(sdk::LocalNotifications::Pending().empty());
  sdk::LocalNotifications::Schedule(3, 5000, "a", "m", {}, true, true, true, "", "", "default", {});
  // Same id with a different delay and title, so the checks can tell that the second call replaced
  // the first and its time counts from now.
  sdk::LocalNotifications::Schedule(3, 9000, "b", "m", {}, true, true, true, "", "", "default", {});
  ASSERT_EQ(sdk::LocalNotifications::Pending().size(), 1u);
  EXPECT_EQ(sdk::LocalNotifications::Pending()[0].title, "b");
  EXPECT_EQ(sdk::LocalNotifications::Pending()[0].fireTime, engine::DeviceClock::Now().AddSeconds(9));
}

}  // namespace
}  // namespace platform_test
