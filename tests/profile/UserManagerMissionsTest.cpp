/*
 * Follows daily and weekly mission counts from the add call to the banner on screen. An add that
 * reaches the target marks the mission clear and puts one entry in UserManager::bannerQueue. One
 * MissionBanner at a time shows the head of that queue; when it goes, its entry goes too and the
 * next banner appears, so tests must let time run through the harness. Receiving the reward is a
 * separate step on the user's volatilityMission.
 */
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "story/MissionBanner.h"
#include "tests/profile/HubFixture.h"

namespace profile_test {
namespace {

class MissionsTest : public HubTest {
 protected:
  MissionBanner* Banner() { return engine::FindObjectOfType<MissionBanner>(); }
  // Until the visible banner has gone.
  void RunOut() { harness_.RunFor(MissionBanner::ShowSeconds + 0.1); }
};

TEST_F(MissionsTest, ACompletedMissionCountsNoFurtherAndBannersOnce) {
  User& user = NewPlayer();
  UserManager::AddDailyMissionCount(DailyMissionType::FiveCombo, 2);
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::FiveCombo), 2);
  EXPECT_FALSE(UserManager::IsClearMission(DailyMissionType::FiveCombo));
  EXPECT_EQ(Banner(), nullptr);

  // 2 + 1 reaches the target, and both forms of the query must agree: the enumerator and the
  // mission type with index 5.
  UserManager::AddDailyMissionCount(DailyMissionType::FiveCombo, 1);  // target 3
  EXPECT_TRUE(UserManager::IsClearMission(DailyMissionType::FiveCombo));
  EXPECT_TRUE(UserManager::IsClearMission(MissionType::Daily, 5));
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->data, (MissionBannerDataStruct{MissionType::Daily, 5}));

  // An add after completion is dropped: the value stays at 3 and no second entry is queued.
  UserManager::AddDailyMissionCount(DailyMissionType::FiveCombo, 1);
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::FiveCombo), 3);
  // The entry stays in the queue while its banner is up and leaves with it.
  EXPECT_EQ(UserManager::bannerQueue.size(), 1u);
  // Completed means clear and received.
  EXPECT_EQ(UserManager::GetMissionCount(MissionType::Daily), 0);
  user.volatilityMission.ReceiveReward(MissionType::Daily, 5, nullptr);
  EXPECT_EQ(UserManager::GetMissionCount(MissionType::Daily), 1);
  EXPECT_EQ(UserManager::GetMissionStandardValue(MissionType::Daily, 5), 3);
  EXPECT_TRUE(user.volatilityMission.IsShowBanner(DailyMissionType::FiveCombo));
  EXPECT_NE(Stored().find("\"dailyList\":[{\"b\":1,\"c\":3"), std::string::npos) << Stored();

  RunOut();
  EXPECT_EQ(Banner(), nullptr);
  EXPECT_TRUE(UserManager::bannerQueue.empty());
}

TEST_F(MissionsTest, TwoBannersShowOneAfterTheOther) {
  NewPlayer();
  UserManager::AddDailyMissionCount(DailyMissionType::Screenshot, 1);
  // Each of these missions completes with a single count, so the second one finds the first banner
  // still up and has to wait.
  UserManager::AddDailyMissionCount(DailyMissionType::PetFood, 1);
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->data.index, static_cast<int>(DailyMissionType::Screenshot));
  EXPECT_EQ(engine::CountObjectsOfType<MissionBanner>(), 1u);
  // The end of the first banner must bring up the second by itself; no further add is made.
  RunOut();
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->data.index, static_cast<int>(DailyMissionType::PetFood));
  RunOut();
  EXPECT_EQ(Banner(), nullptr);
}

TEST_F(MissionsTest, AMissingBannerWaitsForTheNextOne) {
  NewPlayer();
  // Building the banner fails during the first add only; the real builder is back before the
  // second.
  engine::Resources::RegisterTemplate(MissionBanner::TemplatePath, [] { return static_cast<engine::GameObject*>(nullptr); });
  UserManager::AddDailyMissionCount(DailyMissionType::Screenshot, 1);
  engine::Resources::RegisterTemplate(MissionBanner::TemplatePath, MissionBanner::Build);
  EXPECT_EQ(Banner(), nullptr);
  // The entry is kept although no banner could be built; otherwise this completion would go
  // unannounced.
  EXPECT_EQ(UserManager::bannerQueue.size(), 1u);
  // This add tries the queue again from its head, so the older Screenshot entry is shown before
  // PetFood.
  UserManager::AddDailyMissionCount(DailyMissionType::PetFood, 1);
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->data.index, static_cast<int>(DailyMissionType::Screenshot));
  RunOut();
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->data.index, static_cast<int>(DailyMissionType::PetFood));
}

TEST_F(MissionsTest, TycoonMissionsStopCountingOnceEveryStageIsCleared) {
  NewPlayer();
  std::vector<std::pair<int, int>> stages;
  for (int i = 0; i < 240; ++i) stages.push_back({i, 3});
  SetStages(stages);
  UserManager::AddDailyMissionCount(DailyMissionType::UseItem, 1);
  UserManager::AddDailyMissionCount(DailyMissionType::GamePlay, 1);
  UserManager::AddDailyMissionCount(DailyMissionType::PlayRoulette, 1);
  // UseItem and GamePlay depend on stages still to be played and stay at 0; the roulette mission
  // does not and counts on.
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::UseItem), 0);
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::GamePlay), 0);
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::PlayRoulette), 1);
  // In this state the daily standard is 2 with the flag and 6 without it. The weekly one is 5,
  // against the 7 a new player gets.
  EXPECT_EQ(UserManager::GetMissionStandardCount(MissionType::Daily, true), 2);
  EXPECT_EQ(UserManager::GetMissionStandardCount(MissionType::Daily, false), 6);
  EXPECT_EQ(UserManager::GetMissionStandardCount(MissionType::Weekly, true), 5);
  UserManager::AddWeeklyMissionCount(WeeklyMissionType::UseItem, 1);
  EXPECT_EQ(UserManager::GetWeeklyMissionValue(WeeklyMissionType::UseItem), 0);
}

TEST_F(MissionsTest, WeeklyMissionsCountLikeDailyOnesWithOneBanner) {
  NewPlayer();
  EXPECT_EQ(UserManager::GetMissionStandardCount(MissionType::Weekly, true), 7);
  UserManager::AddWeeklyMissionCount(WeeklyMissionType::UseItem, 2);  // target 3
  EXPECT_FALSE(UserManager::IsClearMission(WeeklyMissionType::UseItem));
  EXPECT_EQ(Banner(), nullptr);
  // 2 + 2 passes the target of 3 and the surplus is kept, so the value is 4. Adds are refused only
  // once the mission is clear, which is why the next one changes nothing.
  UserManager::AddWeeklyMissionCount(WeeklyMissionType::UseItem, 2);
  EXPECT_EQ(UserManager::GetWeeklyMissionValue(WeeklyMissionType::UseItem), 4);
  EXPECT_TRUE(UserManager::IsClearMission(MissionType::Weekly, 1));
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->data, (MissionBannerDataStruct{MissionType::Weekly, 1}));
  UserManager::AddWeeklyMissionCount(WeeklyMissionType::UseItem, 1);
  EXPECT_EQ(UserManager::GetWeeklyMissionValue(WeeklyMissionType::UseItem), 4);
  EXPECT_EQ(UserManager::bannerQueue.size(), 1u);
  // Clear and received are separate states, and nothing here takes the reward.
  EXPECT_FALSE(UserManager::IsReceiveRewardMission(MissionType::Weekly, 1));
  EXPECT_NE(Stored().find("\"weeklyList\":[{\"b\":1,\"c\":4,\"r\":0,\"t\":1}]"), std::string::npos) << Stored();
}

TEST_F(MissionsTest, WithoutAProfileNothingCountsOrShows) {
  // One count completes this mission, so with a profile a banner would appear at once.
  UserManager::AddDailyMissionCount(DailyMissionType::Screenshot, 1);
  EXPECT_EQ(Banner(), nullptr);
  EXPECT_TRUE(UserManager::bannerQueue.empty());
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::Screenshot), 0);
  // The target also reads 0 without a user. Comparing value and target directly would find 0 >= 0
  // and call the mission done, whereas IsClearMission answers false.
  EXPECT_EQ(UserManager::GetDailyMissionStandardValue(DailyMissionType::Screenshot), 0);
  EXPECT_EQ(UserManager::GetMissionStandardCount(MissionType::Daily, false), 0);
  EXPECT_EQ(UserManager::GetMissionValue(MissionType::Daily, 4), 0);
  EXPECT_FALSE(UserManager::IsClearMission(MissionType::Daily, 4));
  EXPECT_FALSE(UserManager::IsReceiveRewardMission(DailyMissionType::Screenshot));
}

}  // namespace
}  // namespace profile_test
