// Missions on a stepped clock: the daily reset and the weekly period, receiving one and all around a
// full track, the track's start-over and the save forms.
#include <gtest/gtest.h>

#include "engine/DeviceClock.h"
#include "profile/UserCV.h"
#include "story/VolatilityMission.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using engine::DateTime;
using Rewards = std::vector<MissionRewardType>;

// Each test begins with NewPlayer(), then moves the stepped clock or writes mission fields
// directly to reach the state it needs.
class VolatilityMissionTest : public profile_test::ProfileTest {
 protected:
  // Looked up through UserManager::user on each call, so a profile must exist first. A reference
  // kept from here must not be used after UserManager::user.reset().
  VolatilityMission& Missions() { return UserManager::user->volatilityMission; }
  // Daily missions of these kinds, each standing at its target.
  void ClearDaily(std::initializer_list<DailyMissionType> kinds) {
    // Reports the whole target in one call, which clears a mission that has no progress yet:
    // Screenshot reads 1 afterwards, while FiveCombo needs 3.
    for (auto kind : kinds) Missions().DoMission(kind, UserCV::GetStandardCountOfDailyMission(kind));
  }
  MissionRewardType ReceiveOne(MissionType type, int index) {
    // The start value matches no payout expected in these tests, so it shows up if the callback is
    // never called. The lambda writes to this local, so the callback has to run before
    // ReceiveReward returns.
    MissionRewardType got{RewardType::pet, -1};
    Missions().ReceiveReward(type, index, [&](MissionRewardType reward) { got = reward; });
    return got;
  }
  Rewards ReceiveAll(MissionType type) {
    Rewards got;
    // The list stays empty both when the callback gets an empty list and when it is not called, so
    // an empty result means only that nothing was paid.
    Missions().AllReceiveReward(type, [&](Rewards rewards) { got = std::move(rewards); });
    return got;
  }
};

TEST_F(VolatilityMissionTest, TheDailyListStartsOverAtTheNextServerDayAndTheWeeklyOneAfterSevenDays) {
  NewPlayer();
  const DateTime today = profile_test::Start().Date();
  // The daily stamp of a new profile lies a year back, which makes the first check below find a
  // past day and start the lists.
  EXPECT_EQ(Missions().LastCompleteTimeForDailyMission, today.AddYears(-1));
  EXPECT_TRUE(Missions().CheckAndInit());  // a new profile's first check
  EXPECT_EQ(Missions().LastCompleteTimeForDailyMission, today);
  EXPECT_EQ(Missions().LastCompleteTimeForWeeklyMission, today);
  // The stepped clock starts at 09:00: 15 hours are left to midnight, and the week, counted from
  // the midnight before, has 7 * 86400 - 9 * 3600 = 572400 seconds left.
  EXPECT_EQ(Missions().GetRemainSecond_DailyMission(), 15 * 3600);
  EXPECT_EQ(Missions().GetRemainSecond_WeeklyMission(), 7 * 86400 - 9 * 3600);

  // Both lists and both flags are filled, so the midnight check can show that only the daily half
  // is cleared.
  ClearDaily({DailyMissionType::Screenshot});
  Missions().DoMission(WeeklyMissionType::GamePlay, 4);
  Missions().IsReceiveDailyMissionCompleteReward = true;
  Missions().IsReceiveWeeklyMissionCompleteReward = true;
  Advance(14 * 3600 + 59 * 60);  // 23:59 the same day
  EXPECT_FALSE(Missions().CheckAndInit());
  EXPECT_EQ(Missions().MissionOfValue(DailyMissionType::Screenshot), 1);

  // Only 15 hours have passed since the first check, so it is the change of date that counts, not
  // 24 elapsed hours.
  Advance(60);  // midnight
  EXPECT_TRUE(Missions().CheckAndInit());
  EXPECT_TRUE(Missions().DailyMissions.empty());
  EXPECT_FALSE(Missions().IsReceiveDailyMissionCompleteReward);
  // One day of the seven has passed, so the weekly progress and its flag must survive the daily
  // reset.
  EXPECT_EQ(Missions().MissionOfValue(WeeklyMissionType::GamePlay), 4);
  EXPECT_TRUE(Missions().IsReceiveWeeklyMissionCompleteReward);

  // A clock set back a day starts nothing over.
  engine::DeviceClock::Set(profile_test::Start().AddDays(-1));
  // The clock now stands two dates before the midnight reset. A check for a different date instead
  // of a later one would clear the lists here.
  EXPECT_FALSE(Missions().CheckAndInit());
  EXPECT_EQ(Missions().MissionOfValue(WeeklyMissionType::GamePlay), 4);

  // One hour short of seven full days from the weekly stamp. The return value is not looked at
  // because it also turns true for the daily list, which is due here.
  engine::DeviceClock::Set(today.AddDays(6).AddHours(23));
  Missions().CheckAndInit();
  EXPECT_EQ(Missions().MissionOfValue(WeeklyMissionType::GamePlay), 4);
  engine::DeviceClock::Set(today.AddDays(7).AddHours(1));
  EXPECT_TRUE(Missions().CheckAndInit());
  EXPECT_TRUE(Missions().WeeklyMissions.empty());
  EXPECT_FALSE(Missions().IsReceiveWeeklyMissionCompleteReward);
  // The stamp is the bare date although the check ran at 01:00, so a late check does not push the
  // next period back.
  EXPECT_EQ(Missions().LastCompleteTimeForWeeklyMission, today.AddDays(7));
}

TEST_F(VolatilityMissionTest, ReceivingOneMissionPaysOnlyAClearOneAndFillsTheTrack) {
  NewPlayer();
  // Progress of 0 still makes an entry, so the two refusals below have different causes: an entry
  // under its target, and no entry.
  Missions().DoMission(DailyMissionType::FiveCombo, 0);
  EXPECT_EQ(Missions().MissionOfValue(DailyMissionType::FiveCombo), 0);
  EXPECT_EQ(ReceiveOne(MissionType::Daily, 5), VolatilityMission::NothingReceived);  // 0 of 3
  EXPECT_EQ(ReceiveOne(MissionType::Daily, 3), VolatilityMission::NothingReceived);  // no entry
  EXPECT_FALSE(Missions().IsValidAlert());

  ClearDaily({DailyMissionType::PetFood});
  EXPECT_TRUE(Missions().IsValidReceiveReward(MissionType::Daily));
  EXPECT_TRUE(Missions().IsValidAlert());
  // The index is the mission kind itself: daily 3 is PetFood and 5 is FiveCombo, weekly 6 is
  // LastAdReward and 7 is DailyReward.
  EXPECT_EQ(ReceiveOne(MissionType::Daily, 3), (MissionRewardType{RewardType::Currency_PetAction, 4}));
  EXPECT_EQ(Missions().DailyMissionCompleteAccumulateCount, 1);
  EXPECT_TRUE(Missions().IsReceiveReward(DailyMissionType::PetFood));
  EXPECT_EQ(Missions().ClearedMissionCount(MissionType::Daily), 1);
  // A received mission no longer raises the alert, and a track count of 1 is still below the first
  // threshold, 4.
  EXPECT_FALSE(Missions().IsValidAlert());

  Missions().DoMission(WeeklyMissionType::LastAdReward, 5);
  EXPECT_EQ(ReceiveOne(MissionType::Weekly, 6), (MissionRewardType{RewardType::Currency_Cash, 50}));
  // A weekly mission pays out without moving the track: the count stays at the 1 earned by
  // PetFood.
  EXPECT_EQ(Missions().DailyMissionCompleteAccumulateCount, 1);
  EXPECT_EQ(Missions().ClearedMissionCount(MissionType::Weekly), 1);
}

TEST_F(VolatilityMissionTest, ReceiveAllStopsAtAFullTrackAndTheFullTrackBlocksEveryReceive) {
  NewPlayer();
  // One step short of the last threshold, 40, with the three lower ones already taken, so a single
  // paid mission fills the track and leaves only its last reward open.
  Missions().DailyMissionCompleteAccumulateCount = 39;
  Missions().ReceivedDCCRewardList = {4, 10, 20};
  ClearDaily({DailyMissionType::Screenshot, DailyMissionType::PetFood, DailyMissionType::PlayRoulette});
  // Three missions are clear but the track has room for one: the first pays and moves 39 to 40,
  // and the other two stay clear and unreceived for later.
  EXPECT_EQ(ReceiveAll(MissionType::Daily), (Rewards{{RewardType::Currency_GamePlay, 1}}));
  EXPECT_EQ(Missions().DailyMissionCompleteAccumulateCount, 40);
  EXPECT_FALSE(Missions().IsReceiveReward(DailyMissionType::PetFood));
  EXPECT_FALSE(Missions().IsReceiveReward(DailyMissionType::PlayRoulette));

  EXPECT_EQ(ReceiveOne(MissionType::Daily, 3), VolatilityMission::FullTrackAnswer);
  Missions().DoMission(WeeklyMissionType::DailyReward, 1);
  // The full track belongs to the daily side, yet it holds back weekly missions too, and the
  // refused one must not be marked as received.
  EXPECT_EQ(ReceiveOne(MissionType::Weekly, 7), VolatilityMission::FullTrackAnswer);
  EXPECT_FALSE(Missions().IsReceiveReward(WeeklyMissionType::DailyReward));

  // Receive-all takes the last track reward first, which starts the track over, then the missions.
  EXPECT_EQ(ReceiveAll(MissionType::Daily),
            (Rewards{{RewardType::Currency_Decoration, 200}, {RewardType::Currency_PetAction, 4},
                     {RewardType::Buff_InfinityGamePlayCurrency, 900}}));
  // Taking the reward at 40 sets the count to 0, and the two missions paid after it add one each.
  // Paying the missions first would have been refused by the full track.
  EXPECT_EQ(Missions().DailyMissionCompleteAccumulateCount, 2);
  EXPECT_TRUE(Missions().ReceivedDCCRewardList.empty());
  // Works now because the track is no longer full. The second call finds the same mission already
  // received and pays nothing.
  EXPECT_EQ(ReceiveAll(MissionType::Weekly), (Rewards{{RewardType::Currency_Cash, 50}}));
  EXPECT_EQ(ReceiveAll(MissionType::Weekly), Rewards{});
}

TEST_F(VolatilityMissionTest, TheTrackIsTakenThresholdByThresholdAndStartsOverWhenAllAreTaken) {
  NewPlayer();
  // The slot is a position from 0 in the thresholds 4, 10, 20 and 40, so slot 1 stands for 10 and
  // slot 3 for 40.
  auto takeSlot = [&](MissionType type, int slot) {
    MissionRewardType got{RewardType::pet, -1};
    Missions().ReceiveAccumulateReward(type, slot, [&](MissionRewardType reward) { got = reward; });
    return got;
  };
  // A count of 12 passes the thresholds 4 and 10 but not 20, so slots 0 and 1 are open and slot 2
  // is refused.
  Missions().DailyMissionCompleteAccumulateCount = 12;
  EXPECT_TRUE(Missions().IsValidReceiveAllAccumulateReward(MissionType::Daily));
  EXPECT_FALSE(Missions().IsValidReceiveAllAccumulateReward(MissionType::Weekly));
  EXPECT_TRUE(Missions().IsValidAlert());
  EXPECT_EQ(takeSlot(MissionType::Daily, 2), VolatilityMission::NothingReceived);  // 20 not reached
  EXPECT_EQ(takeSlot(MissionType::Daily, 1), (MissionRewardType{RewardType::Currency_Decoration, 50}));
  EXPECT_EQ(takeSlot(MissionType::Daily, 1), VolatilityMission::NothingReceived);  // taken
  // The weekly side has no track to take from, and in the next line slot 9 lies past the last
  // threshold. Both get the plain refusal.
  EXPECT_EQ(takeSlot(MissionType::Weekly, 0), VolatilityMission::NothingReceived);
  EXPECT_EQ(takeSlot(MissionType::Daily, 9), VolatilityMission::NothingReceived);
  // This query takes the threshold, 10, and not the slot number used to receive it.
  EXPECT_TRUE(Missions().IsCompleteReceiveAccumulateReward(MissionType::Daily, 10));

  Missions().DailyMissionCompleteAccumulateCount = 40;
  Missions().ReceivedDCCRewardList = {4, 10};
  // Taking 20 leaves 40 open, so the count stays at 40. Only the next take, which completes all
  // four, clears the count and the list together.
  EXPECT_EQ(takeSlot(MissionType::Daily, 2), (MissionRewardType{RewardType::Currency_Decoration, 50}));
  EXPECT_EQ(Missions().DailyMissionCompleteAccumulateCount, 40);
  EXPECT_EQ(takeSlot(MissionType::Daily, 3), (MissionRewardType{RewardType::Currency_Decoration, 200}));
  EXPECT_EQ(Missions().DailyMissionCompleteAccumulateCount, 0);
  EXPECT_TRUE(Missions().ReceivedDCCRewardList.empty());

  Missions().DailyMissionCompleteAccumulateCount = 40;
  // With nothing taken yet, one call pays 4, 10, 20 and 40 in that order, three times 50 and then
  // 200, and starts the track over.
  EXPECT_EQ(Missions().ReceiveAllAccumulateReward(MissionType::Daily),
            (Rewards{{RewardType::Currency_Decoration, 50}, {RewardType::Currency_Decoration, 50},
                     {RewardType::Currency_Decoration, 50}, {RewardType::Currency_Decoration, 200}}));
  EXPECT_EQ(Missions().DailyMissionCompleteAccumulateCount, 0);
}

TEST_F(VolatilityMissionTest, SaveFormsRoundTripAndOnlyAMissionObjectWithItsTrackCounterLoads) {
  NewPlayer();
  ClearDaily({DailyMissionType::FiveCombo});
  Missions().DoMission(WeeklyMissionType::PetCare_Eat, 7);
  Missions().DailyMissionCompleteAccumulateCount = 12;
  const engine::Json empty = Missions().JSONData();
  EXPECT_EQ(empty[0]["S"]["dailyCCList"], "");
  Missions().ReceivedDCCRewardList = {4, 10};
  const engine::Json saved = Missions().JSONData();
  EXPECT_EQ(saved[0]["S"]["dailyCCList"], "4|10");
  EXPECT_EQ(VolatilityMission(saved), Missions());
  EXPECT_TRUE(VolatilityMission(empty).ReceivedDCCRewardList.empty());
  // The older text form.
  EXPECT_EQ(VolatilityMission(saved[0]["S"].dump()), Missions());

  const VolatilityMission defaults;
  engine::Json noCounter = saved[0]["S"];
  // Everything but the counter stays valid, so a load that kept the readable fields would differ
  // from the defaults. The object has to be refused as a whole.
  noCounter.erase("dailyCCC");
  for (const engine::Json& form : {engine::Json::array({{{"S", noCounter}}}), engine::Json::array(),
                                   engine::Json::array({{{"S", "text"}}}), engine::Json::array({nullptr})})
    EXPECT_EQ(VolatilityMission(form), defaults) << form.dump();
  EXPECT_EQ(VolatilityMission(noCounter.dump()), defaults);
  // Valid JSON text that is not an object must fall back to the defaults as well.
  EXPECT_EQ(VolatilityMission(std::string("[1]")), defaults);

  // The profile save carries it.
  UserManager::Save(false);
  // Dropping the profile before the load makes the comparison look at what was read back, not at
  // the object still in memory.
  UserManager::user.reset();
  UserManager::Load();
  EXPECT_EQ(UserManager::user->volatilityMission, VolatilityMission(saved));
}

}  // namespace
