/*
 * Exercises the stage and section progress that UserManager keeps in its current User. Tests put a
 * career in place with NewPlayer, SetStages or repeated IncreaseStageNumber calls, then read it
 * back through the queries and the stored settings. A stage is a pair of index and medal count,
 * and twenty stages in a row form a section. Section records live in the separate list
 * sectionInformations, which CreateSectionInformations fills from the section level and the stage
 * files that FixtureStages writes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/profile/HubFixture.h"

namespace profile_test {
namespace {

using StagesTest = HubTest;

// Returns a copy of the list, so later changes don't show in it. It dereferences the current user,
// so a test must call NewPlayer first.
std::vector<StageInfo> Stages() { return UserManager::user->PlayedStageInfo; }

TEST_F(StagesTest, ACareerOpensStagesAndCountsMedals) {
  User& user = NewPlayer();
  // A new player starts with stage 0 open and no medals. Each call gives its stage one medal and
  // opens the next, so after stage 5 the list ends in (6, 0).
  for (int stage = 0; stage <= 5; ++stage) UserManager::IncreaseStageNumber(stage);
  EXPECT_EQ(UserManager::CurStageIndex(), 6);
  for (int stage = 0; stage <= 5; ++stage) EXPECT_EQ(UserManager::GetStageSubIndex(stage), 1) << stage;
  EXPECT_EQ(Stages().back(), StageInfo(6, 0));

  // A replay adds a medal and opens nothing.
  UserManager::IncreaseStageNumber(2);
  UserManager::IncreaseStageNumber(2);
  // One medal from the first clear and two from the replays make 3.
  EXPECT_EQ(UserManager::GetStageSubIndex(2), 3);
  EXPECT_EQ(UserManager::CurStageIndex(), 6);

  // Three medals are the most a stage holds, however often it is replayed.
  UserManager::IncreaseStageNumber(2);
  // Reads the stored count itself, because GetStageSubIndex reads 3 for a larger stored count too
  // and would hide a fourth medal.
  EXPECT_EQ(user.PlayedStageInfo[2].SubStageIndex, 3);

  // A failed stage reports nothing, so nothing changes; a stage never opened gains nothing.
  UserManager::IncreaseStageNumber(9);
  EXPECT_EQ(UserManager::CurStageIndex(), 6);
  EXPECT_EQ(UserManager::GetStageSubIndex(9), 0);
  EXPECT_NE(Stored().find("\"sectionLevel\""), std::string::npos);
  // The stage list is saved under its own key, User4, with `i` for the stage index and `si` for
  // the medals.
  EXPECT_NE(engine::Prefs::GetString("User4").find("{\"i\":6,\"si\":0}"), std::string::npos)
      << engine::Prefs::GetString("User4");
}

TEST_F(StagesTest, OldSavesWithMoreThanThreeMedalsReadThree) {
  NewPlayer();
  // The excess count is set directly, since clearing a stage stops at three. Only the reading is
  // capped here.
  SetStages({{0, 5}, {1, 0}});
  EXPECT_EQ(UserManager::GetStageSubIndex(0), 3);
}

TEST_F(StagesTest, SectionRecordsCountMedalSlotsAndKeys) {
  FixtureStages stages;
  stages.WriteStages(0, 59);
  // Section 3 misses its odd stages.
  stages.WriteStages(60, 79, [](int index) { return index % 2 == 0; });
  User& user = NewPlayer();
  // Level 1 calls for records of sections 0 and 1, hence two entries below.
  user.sectionLevel = 1;
  UserManager::CreateSectionInformations();
  ASSERT_EQ(UserManager::sectionInformations.size(), 2u);
  // Stages 0, 5, 10 and 15 hold a key in section 0; 20, 25, 30, 35 in section 1.
  EXPECT_EQ(UserManager::GetSectionKeyFullCount(0), 4);
  EXPECT_EQ(UserManager::GetSectionKeyFullCount(1), 4);
  // The files of section 2, stages 40 to 59, exist, but without a record the count is 0.
  EXPECT_EQ(UserManager::GetSectionKeyFullCount(2), 0);

  // A second build keeps the first record; the next section comes with the treasure box.
  UserManager::CreateSectionInformations();
  EXPECT_EQ(UserManager::sectionInformations.size(), 2u);
  // Raising the level also appends the record of the section just reached.
  UserManager::IncreaseSectionLevel();
  EXPECT_EQ(user.sectionLevel, 2);
  EXPECT_EQ(UserManager::sectionInformations.back().level, 2);

  // Missing stage files count neither slots nor keys.
  UserManager::CreateSectionInformations(3);  // 60 to 79: keys at 60, 70
  EXPECT_EQ(UserManager::GetSectionKeyFullCount(3), 2);
}

TEST_F(StagesTest, AStoredSectionLevelPastTheLastSectionBuildsUpToTheLastOne) {
  User& user = NewPlayer();
  // With the largest int, a loop up to and including the level could not end by itself, so the
  // build has to stop at the last section. Sections 0 to 12 make 13 records.
  user.sectionLevel = std::numeric_limits<int>::max();
  UserManager::CreateSectionInformations();
  EXPECT_EQ(UserManager::sectionInformations.size(), static_cast<std::size_t>(TycoonCV::GetSectionFullCount() + 1));
  EXPECT_TRUE(harness_.Logged("past the last section"));
  EXPECT_EQ(user.sectionLevel, std::numeric_limits<int>::max());  // the save keeps what it held
}

TEST_F(StagesTest, SectionRewardIsReadyOnceEveryStageHasThreeMedals) {
  NewPlayer();
  std::vector<std::pair<int, int>> stages;
  for (int i = 0; i < 20; ++i) stages.push_back({i, 3});
  // The newly opened stage 20 belongs to section 1, so its missing medals don't hold back the
  // reward of section 0.
  stages.push_back({20, 0});
  SetStages(stages);
  EXPECT_TRUE(UserManager::IsValidReceiveSectionReward());

  UserManager::SetReceiveSectionReward(0);
  // Marking the same section twice must leave a single entry in the list.
  UserManager::SetReceiveSectionReward(0);
  EXPECT_EQ(UserManager::user->ReceivedSectionRewardIndexes, std::vector<int>{0});
  EXPECT_TRUE(UserManager::IsReceivedSectionReward(0));
  EXPECT_FALSE(UserManager::IsValidReceiveSectionReward());

  // Extra medals on one stage cannot make up for a missing one elsewhere.
  stages[3].second = 2;
  // 2 + 4 medals keep the section's sum at 60, so a check of the sum alone would pass. Each stage
  // has to reach three.
  stages[4].second = 4;
  SetStages(stages);
  // Without clearing the received mark, the answer would be false for that reason and prove
  // nothing about the medals.
  UserManager::user->ReceivedSectionRewardIndexes.clear();
  EXPECT_FALSE(UserManager::IsValidReceiveSectionReward());
}

TEST_F(StagesTest, AllClearCases) {
  NewPlayer();
  std::vector<std::pair<int, int>> stages;
  for (int i = 0; i < 239; ++i) stages.push_back({i, 3});
  stages.push_back({239, 0});
  SetStages(stages);
  // Stage 239 is open without medals. IsAllClearStage accepts that, while IsAllClearStandardStage
  // also wants the medals of 239, the last standard stage.
  EXPECT_TRUE(UserManager::IsAllClearStage());
  EXPECT_FALSE(UserManager::IsAllClearStandardStage());

  stages[237].second = 2;
  SetStages(stages);
  EXPECT_FALSE(UserManager::IsAllClearStage());

  stages[237].second = 3;
  stages[239].second = 3;
  // With 239 complete, stage 240 opens. It lies past the twelve sections of twenty stages, so its
  // 0 medals don't count against the standard stages.
  stages.push_back({240, 0});
  SetStages(stages);
  EXPECT_TRUE(UserManager::IsAllClearStandardStage());

  SetStages({});
  // An empty list counts as all clear, but a missing profile does not, as
  // WithoutAProfileNothingChanges shows.
  EXPECT_TRUE(UserManager::IsAllClearStage());
  // A new player is far from it.
  SetStages({{0, 0}});
  EXPECT_FALSE(UserManager::IsAllClearStage());
}

TEST_F(StagesTest, ForceSettingToStageRebuildsTheList) {
  User& user = NewPlayer();
  UserManager::ForceSettingToStage(45);
  // The argument counts from one: 45 opens index 44 with no medals, gives the stages before it one
  // each, and sets the section level to 44 / 20 = 2.
  EXPECT_EQ(UserManager::CurStageIndex(), 44);
  EXPECT_EQ(Stages().front(), StageInfo(0, 1));
  EXPECT_EQ(Stages().back(), StageInfo(44, 0));
  EXPECT_EQ(user.sectionLevel, 2);
  // The rebuilt list is held in memory only; this call doesn't store it.
  EXPECT_FALSE(engine::Prefs::HasKey("User4"));
  UserManager::ForceSettingToStage(0);
  // Zero has no stage before it, so the list falls back to that of a new player.
  EXPECT_EQ(Stages(), std::vector<StageInfo>{StageInfo(0, 0)});
}

TEST_F(StagesTest, SectionArithmetic) {
  EXPECT_EQ(TycoonCV::GetSectionFullCount(), 12);
  EXPECT_EQ(TycoonCV::GetTargetSectionLevel(19), 0);
  EXPECT_EQ(TycoonCV::GetTargetSectionLevel(20), 1);
  EXPECT_EQ(TycoonCV::GetTargetSectionLevel(239), 11);
  // An index past the last section gives 0, not 400 / 20 = 20.
  EXPECT_EQ(TycoonCV::GetTargetSectionLevel(400), 0);
  EXPECT_EQ(TycoonCV::GetMySectionOfFirstLevelIndex(3), 60);
  EXPECT_EQ(TycoonCV::GetMySectionOfLastLevelIndex(60, 3), 79);
  EXPECT_EQ(TycoonCV::GetMySectionOfLastLevelIndex(220, 11), 239);
  // 230 + 19 would be 249, so the result is held at the last stage of section 11.
  EXPECT_EQ(TycoonCV::GetMySectionOfLastLevelIndex(230, 11), 239);
  EXPECT_EQ(TycoonCV::GetSectionOfMedalFullCount(0), 60);
  EXPECT_EQ(TycoonCV::GetSectionOfMedalFullCount(12), 0);  // past the last standard stage
}

TEST_F(StagesTest, WithoutAProfileNothingChanges) {
  // The calls that would change a profile come first and must return without a user. The queries
  // after them then answer 0 or false.
  UserManager::IncreaseStageNumber(0);
  UserManager::IncreaseSectionLevel();
  UserManager::SetReceiveSectionReward(0);
  UserManager::CreateSectionInformations();
  UserManager::CreateSectionInformations(2);
  UserManager::ForceSettingToStage(10);
  EXPECT_EQ(UserManager::CurStageIndex(), 0);
  EXPECT_EQ(UserManager::GetStageSubIndex(0), 0);
  EXPECT_FALSE(UserManager::IsAllClearStage());
  EXPECT_FALSE(UserManager::IsAllClearStandardStage());
  EXPECT_FALSE(UserManager::IsReceivedSectionReward(0));
  EXPECT_FALSE(UserManager::IsValidReceiveSectionReward());
  EXPECT_TRUE(UserManager::sectionInformations.empty());
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

}  // namespace
}  // namespace profile_test
