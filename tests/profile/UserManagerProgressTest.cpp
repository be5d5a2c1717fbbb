// Quests, tutorials, furniture skins, station upgrades, the daily reward, the roulette and the flags.
#include <gtest/gtest.h>

#include "platform/AnalyticsManager.h"
#include "tests/support/AnalyticsLines.h"
#include "story/AchievementManager.h"
#include "story/QuestCV.h"
#include "story/QuestTest.h"
#include "tests/profile/HubFixture.h"
#ifdef QUILLBIT_DEV_TOOLS
#include "tycoon/TycoonTest.h"
#endif

namespace profile_test {
namespace {

using T = TycoonObjectType;

// Gives the station tests a small, known set of table rows. A test that needs them calls
// FixtureTables itself.
class ProgressTest : public HubTest {
 protected:
  // Opening stages (1-based numbers) and prices for a few stations; the others have no row.
  static void FixtureTables() {
    // The slots belong to upgrade levels 0 to 4. Stations with three levels, such as the oven,
    // have "0" in the last two.
    auto& open = TycoonCVDataLoader::TycoonObjectDataList[TycoonCVDataLoader::DataType::OpenLevel];
    open[T::REPAIR_wood] = TycoonObjectData("1", "2", "3", "4", "5");
    open[T::REPAIR_woodCreator] = TycoonObjectData("1", "3", "5", "0", "0");
    open[T::COOK_water] = TycoonObjectData("5", "6", "7", "8", "9");
    open[T::COOK_oven] = TycoonObjectData("8", "9", "10", "0", "0");
    auto& price = TycoonCVDataLoader::TycoonObjectDataList[TycoonCVDataLoader::DataType::Price];
    // Slot n is the price of going from level n to n + 1, so the top level has "0": wood can be
    // upgraded four times, its creator twice.
    price[T::REPAIR_wood] = TycoonObjectData("100", "200", "300", "400", "0");
    price[T::REPAIR_woodCreator] = TycoonObjectData("150", "250", "0", "0", "0");
  }
  // Keeps the order of the records, so back() is the station added last. Needs a user, since it
  // dereferences the pointer.
  static std::vector<T> Records() {
    std::vector<T> types;
    for (const auto& info : UserManager::user->TycoonUpgradeInfo) types.push_back(info.type);
    return types;
  }
};

TEST_F(ProgressTest, UpgradeRecordsAppearAsStagesOpen) {
  NewPlayer();
  FixtureTables();
  // Every station without a table row counts as open from the start.
  UserManager::CheckTycoonUpgradeData();
  const auto first = Records();
  // Of the 79 stations, water and the oven are still closed, while the two repair rows open at
  // stage 1: 79 - 2 = 77.
  EXPECT_EQ(first.size(), 77u);
  EXPECT_EQ(std::count(first.begin(), first.end(), T::COOK_water), 0);
  EXPECT_EQ(std::count(first.begin(), first.end(), T::REPAIR_wood), 1);

  // Stage index 4 is stage number 5, which opens the water station; the oven waits for 8.
  for (int stage = 0; stage < 4; ++stage) UserManager::IncreaseStageNumber(stage);
  auto records = Records();
  EXPECT_EQ(records.size(), 78u);
  EXPECT_EQ(records.back(), T::COOK_water);
  EXPECT_EQ(UserManager::user->TycoonUpgradeInfo.back().gameType, TycoonGameType::CookGame);
  // Indexes 4 to 6 bring the player to index 7, which is stage number 8, and so to the oven.
  for (int stage = 4; stage < 7; ++stage) UserManager::IncreaseStageNumber(stage);
  EXPECT_EQ(Records().back(), T::COOK_oven);
  EXPECT_EQ(Records().size(), 79u);
}

TEST_F(ProgressTest, UpgradesStopAtTheTopLevelAndReportTheChapter) {
  NewPlayer();
  FixtureTables();
  auto* achievements = Make<AchievementManager>("Achievements");
  // Only these two stations compete for the minimum price: 100 for wood against 150 for its
  // creator.
  UserManager::user->TycoonUpgradeInfo = {{TycoonGameType::FixGame, T::REPAIR_wood, 0},
                                          {TycoonGameType::FixGame, T::REPAIR_woodCreator, 0}};
  EXPECT_EQ(UserManager::GetTycoonUpgradeMinimumPrice(), 100);
  // Six calls for four possible steps: the last two must neither raise the level nor trigger an
  // achievement check.
  for (int i = 0; i < 6; ++i) UserManager::TycoonUpgrade(T::REPAIR_wood);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::REPAIR_wood, false), 4);  // five levels
  EXPECT_EQ(achievements->upgradeChecks.size(), 4u);
  EXPECT_EQ(achievements->upgradeChecks[0], std::vector<TycoonGameType>{TycoonGameType::FixGame});
  // Wood is at its top and drops out of the comparison, which leaves the creator's first step.
  EXPECT_EQ(UserManager::GetTycoonUpgradeMinimumPrice(), 150);
  UserManager::TycoonUpgrade(T::REPAIR_woodCreator);
  UserManager::TycoonUpgrade(T::REPAIR_woodCreator);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::REPAIR_woodCreator, false), 2);  // three levels
  // With no step left the answer is a huge price, not the 0 given when there is no user.
  EXPECT_EQ(UserManager::GetTycoonUpgradeMinimumPrice(), 9999999);
  // Two top-level records are not the chapter's nine stations.
  EXPECT_FALSE(UserManager::IsCompleteUpgrade(TycoonGameType::FixGame));

  UserManager::user->TycoonUpgradeInfo.clear();
  // Types 0 to 8 are the nine stations of this chapter. Levels count from 0, so each top is the
  // maximum minus one.
  for (int t = 0; t <= 8; ++t)
    UserManager::user->TycoonUpgradeInfo.emplace_back(TycoonGameType::FixGame, static_cast<T>(t),
                                                       TycoonCV::UpgradeMaxLevel(static_cast<T>(t)) - 1);
  EXPECT_TRUE(UserManager::IsCompleteUpgrade(TycoonGameType::FixGame));
  UserManager::user->TycoonUpgradeInfo[3].level = 0;
  EXPECT_FALSE(UserManager::IsCompleteUpgrade(TycoonGameType::FixGame));
  // The cooking chapter has no records here, and an empty set must not pass as complete.
  EXPECT_FALSE(UserManager::IsCompleteUpgrade(TycoonGameType::CookGame));
}

TEST_F(ProgressTest, UpgradeLevelByMode) {
  NewPlayer();
  UserManager::user->TycoonUpgradeInfo = {{TycoonGameType::CookGame, T::COOK_oven, 0},
                                          {TycoonGameType::CookGame, T::COOK_water, 1}};
  // The flag lifts the oven from its recorded 0 to 2, its top level, but water keeps its recorded
  // 1. It does not mean the top level for every station.
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_oven, true), 2);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_oven, false), 0);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_water, true), 1);
  // A station without a record reads as level 0.
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_cookie, false), 0);

  // A live-ops game takes the levels the stage names for itself (digit 6 of a cooking stage is water).
  FixtureStages stages;
  stages.WriteStage(7, 1, "000000300000000");
  // The flag selects the levels named by the stage, and the two indexes select the stage just
  // written. Water then reads 3 although its record says 1.
  StaticSetting::IsEnterLiveOpsToGame = true;
  StaticSetting::EnteredStageIndex = 7;
  StaticSetting::EnteredStageSubIndex = 1;
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_water, false), 3);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_meat, false), 0);

  // Without a profile the developer object decides.
  UserManager::user.reset();
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_water, false), 0);
#ifdef QUILLBIT_DEV_TOOLS
  // The developer object counts levels from 1 and the query from 0, so 5 is read as 4.
  Make<TycoonTest>("TycoonTest")->types = {{T::COOK_water, 5}};
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(T::COOK_water, false), 4);
#endif
}

TEST_F(ProgressTest, StationTables) {
  EXPECT_EQ(TycoonCV::UpgradeMaxLevel(T::GARDENPARTY_cakeCreator), 3);
  EXPECT_EQ(TycoonCV::UpgradeMaxLevel(T::GARDENPARTY_cake), 5);
  // None has a maximum too, so a positive answer does not prove that a type is a real station.
  EXPECT_EQ(TycoonCV::UpgradeMaxLevel(T::None), 3);
  EXPECT_EQ(TycoonCV::GetGameType(T::COOK_cookie_place), TycoonGameType::CookGame);
  EXPECT_EQ(TycoonCV::GetGameType(T::GARDENPARTY_shrimp), TycoonGameType::GardenPartyGame);
  // Station values run from 0 to 78, so 79 is the first one outside.
  EXPECT_EQ(TycoonCV::GetGameType(static_cast<T>(79)), TycoonGameType::None);
  EXPECT_EQ(TycoonCV::GetTycoonObjectCount(TycoonGameType::DessertGame), 15);
  EXPECT_EQ(TycoonCV::GetTycoonObjectCount(TycoonGameType::None), 0);
  EXPECT_EQ(TycoonObjectTypeName(T::DESSERT_coffee_place), "DESSERT_coffee_place");
  EXPECT_EQ(ParseTycoonObjectType("SEAFOOD_ricedeco"), T::SEAFOOD_ricedeco);
  // Parsing is exact about case, and an unknown name gives nullopt.
  EXPECT_EQ(ParseTycoonObjectType("seafood_ricedeco"), std::nullopt);

  // The server's values replace the tables entirely while it holds any.
  FixtureTables();
  // The table holds stage numbers from 1 and the query answers with an index from 0: level 1 of
  // water is "6", hence 5. A station without a row gives -1.
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(T::COOK_water, 1), 5);
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(T::COOK_cookie, 0), -1);
  EXPECT_EQ(TycoonCV::TycoonUpgradePrice(T::REPAIR_wood, 2), 300);
  // A key joins station name, level and a last digit: 1 for the opening stage, 0 for the price.
  // The stage 12 comes back as index 11, the price 999 unchanged.
  TycoonCV::TycoonInfoForServer["COOK_water_1_1"] = 12;
  TycoonCV::TycoonInfoForServer["REPAIR_wood_2_0"] = 999;
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(T::COOK_water, 1), 11);
  // Wood has a table row, but it is not consulted now. A key the server lacks gives -1 for a stage
  // and 0 for a price.
  EXPECT_EQ(TycoonCV::GetTycoonObjectOpenStage(T::REPAIR_wood, 0), -1);
  EXPECT_EQ(TycoonCV::TycoonUpgradePrice(T::REPAIR_wood, 2), 999);
  EXPECT_EQ(TycoonCV::TycoonUpgradePrice(T::REPAIR_wood, 1), 0);
}

TEST_F(ProgressTest, QuestsAndChapters) {
  User& user = NewPlayer();
  test::ReadyAnalytics(Make<AnalyticsManager>("Analytics"));
  user.DoingQuestIndexes = {4, 6};
  UserManager::ClearQuest(4);
  EXPECT_EQ(user.DoingQuestIndexes, std::vector<int>{6});
  EXPECT_EQ(UserManager::GetJustBeforeClearQuestIndex(), 4);
  // IsClearQuest takes a number from 1, ClearQuest an index from 0. Index 4 is therefore quest 5,
  // which is also the number in the logged event.
  EXPECT_TRUE(UserManager::IsClearQuest(5));
  EXPECT_FALSE(UserManager::IsClearQuest(4));
  // Clearing the same quest again adds neither a list entry nor a log line.
  UserManager::ClearQuest(4);
  EXPECT_EQ(user.ClearedQuestList, std::vector<int>{4});
  EXPECT_EQ(test::AnalyticsLines(), std::vector<std::string>{"LogEvent mission_clear_0005"});
  UserManager::UseJustBeforeClearQuestIndex();
  EXPECT_EQ(UserManager::GetJustBeforeClearQuestIndex(), -1);

  // Quest 6 is both in progress and next, and must appear just once in the result.
  user.NextQuestIndexes = {6, 7};
  UserManager::SetDoingQuestIndexes();
  EXPECT_EQ(user.DoingQuestIndexes, (std::vector<int>{6, 7}));
  EXPECT_TRUE(user.NextQuestIndexes.empty());

  // Chapter 0 holds 22 quests, chapter 1 holds 55.
  user.ClearedQuestList.assign(30, 0);
  EXPECT_EQ(UserManager::GetChapterOfClearQuestCount(0), 22);
  EXPECT_EQ(UserManager::GetChapterOfClearQuestCount(1), 8);
  EXPECT_EQ(UserManager::MyChapter(), 1);
  user.ClearedQuestList.assign(10, 0);
  // With chapter 0 unfinished, asking for chapter 1 gives the whole total of 10, not 10 - 22 =
  // -12.
  EXPECT_EQ(UserManager::GetChapterOfClearQuestCount(1), 10);
  EXPECT_EQ(UserManager::MyChapter(), 0);
  user.ClearedQuestList.assign(168, 0);
  EXPECT_EQ(UserManager::MyChapter(), 5);

#ifdef QUILLBIT_DEV_TOOLS
  // The developer object decides alone while it exists.
  Make<QuestTest>("QuestTest")->QuestNumber = 3;
  // The user's list holds nothing but index 0, so this answer can only come from the developer
  // object.
  EXPECT_TRUE(UserManager::IsClearQuest(2));
  EXPECT_FALSE(UserManager::IsClearQuest(5));
#endif
}

TEST_F(ProgressTest, TutorialsAndFurnitureSkins) {
  // Without a user a tutorial counts as done; for a new player the same one is still open.
  EXPECT_TRUE(UserManager::IsClearedTutorial(12));  // no profile
  NewPlayer();
  auto* achievements = Make<AchievementManager>("Achievements");
  EXPECT_FALSE(UserManager::IsClearedTutorial(12));
  UserManager::ClearTutorial(12);
  UserManager::ClearTutorial(12);
  EXPECT_EQ(UserManager::user->ClearedTutorialList, std::vector<int>{12});
  EXPECT_TRUE(UserManager::IsClearedTutorial(12));

  const auto sink = FurnitureSkinItemType::c2_sink;
  // 0 is also the answer when no skin is owned, so it does not prove that skin 0 exists.
  EXPECT_EQ(UserManager::GetCurrentEquipIndex(sink), 0);
  UserManager::AddFurnitureSkin(sink, 0);
  UserManager::AddFurnitureSkin(sink, 2);
  EXPECT_EQ(achievements->furnitureChecks, 2);
  EXPECT_TRUE(UserManager::IsExistFurnitureSkin(sink, 2));
  EXPECT_FALSE(UserManager::IsExistFurnitureSkin(sink, 1));
  UserManager::EquipFurnitureSkin(sink, 2, true);
  EXPECT_EQ(UserManager::GetCurrentEquipIndex(sink), 2);
  // Skins priced at 0 are not counted as purchases. The expected number is taken from the price
  // data, and the last check makes sure at least one of the two skins has a price, or the
  // comparison would prove little.
  const int priced = (UserCV::GetFurnitureSkinPrice(sink, 0).count > 0) + (UserCV::GetFurnitureSkinPrice(sink, 2).count > 0);
  EXPECT_EQ(UserManager::GetPurchaseFurnitureSkinCount(), priced);
  EXPECT_GE(priced, 1);
}

TEST_F(ProgressTest, DailyRewardEvery24HoursOnThreeBoards) {
  User& user = NewPlayer();
  // A new player's last receipt lies a day back.
  EXPECT_TRUE(UserManager::IsOpenValidDailyReward());
  // One minute before midnight, a calendar-day rule and a 24-hour rule give different answers,
  // which is what the next steps tell apart.
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 2, 23, 59, 0));
  UserManager::ReceiveDailyReward();
  EXPECT_EQ(user.DailyRewardDoingDay, 1);
  // One minute later is another calendar day but not another reward.
  Advance(60);
  EXPECT_FALSE(UserManager::IsOpenValidDailyReward());
  Advance(23 * 3600 + 58 * 60);
  EXPECT_FALSE(UserManager::IsOpenValidDailyReward());  // 23:59 after
  Advance(60);
  EXPECT_TRUE(UserManager::IsOpenValidDailyReward());  // 24:00 after

  // Day 6 is the last of a board: receiving it returns the day to 0 and moves from board 1 to
  // board 2.
  user.DailyRewardDoingDay = 6;
  user.DailyRewardBoardNumber = 1;
  UserManager::ReceiveDailyReward();
  EXPECT_EQ(user.DailyRewardDoingDay, 0);
  EXPECT_EQ(user.DailyRewardBoardNumber, 2);
  user.DailyRewardDoingDay = 6;
  // Board 2 is the last, so the number wraps to 0. This receipt follows the previous one at the
  // same moment and still succeeds: the call does not enforce the 24 hours, so callers must ask
  // IsOpenValidDailyReward first.
  UserManager::ReceiveDailyReward();
  EXPECT_EQ(user.DailyRewardDoingDay, 0);
  EXPECT_EQ(user.DailyRewardBoardNumber, 0);
  EXPECT_NE(Stored().find("\"dr_LastReceiveTime\":\"20260303235900\""), std::string::npos) << Stored();
}

TEST_F(ProgressTest, FreeRouletteEveryTwoHours) {
  User& user = NewPlayer();
  EXPECT_TRUE(UserManager::IsOpenValidFreeRoulette());
  UserManager::PlayedRoulette();  // the free spin
  EXPECT_FALSE(UserManager::IsOpenValidFreeRoulette());
  Advance(3600);
  EXPECT_EQ(UserManager::RemainFreeRouletteTime(), 3600);
  // Had this spin restarted the clock, the remainder two hours later would be 0 and not 7200 -
  // 10800 = -3600.
  UserManager::PlayedRoulette();  // a paid spin leaves the clock alone
  EXPECT_EQ(user.roulettePlayCount, 2);
  Advance(2 * 3600);
  // The remainder is not held at 0 once the wait is over, so code that displays it must expect
  // negative values.
  EXPECT_EQ(UserManager::RemainFreeRouletteTime(), -3600);
  EXPECT_TRUE(UserManager::IsOpenValidFreeRoulette());
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::PlayRoulette), 1);  // done after one
}

TEST_F(ProgressTest, FlagsAndCounters) {
  // Both flags are set and read before there is a user, so they do not depend on a profile.
  EXPECT_FALSE(UserManager::IsReceivedLoginReward());
  UserManager::SetReceivedLoginReward();
  EXPECT_TRUE(UserManager::IsReceivedLoginReward());
  EXPECT_EQ(engine::CheckedPrefs::GetInt("IsGetLoginReward"), 1);
  UserManager::SetReceiveAlarm(true);
  EXPECT_TRUE(UserManager::IsReceiveAlarm());
  UserManager::SetReceiveAlarm(false);
  EXPECT_FALSE(UserManager::IsReceiveAlarm());

  // Made without a user, these two calls are lost: the totals below are 1 and 8, not 2 and 13.
  UserManager::IncreasePetAdoptCount();
  UserManager::SetReceiveRewardDoingCount(5);
  User& user = NewPlayer();
  auto* achievements = Make<AchievementManager>("Achievements");
  UserManager::IncreasePetAdoptCount();
  EXPECT_EQ(user.PetAdoptCount, 1);
  EXPECT_EQ(achievements->adoptChecks, 1);
  // Despite its name the call adds to the count: 5 + 3 = 8.
  UserManager::SetReceiveRewardDoingCount(5);
  UserManager::SetReceiveRewardDoingCount(3);
  EXPECT_EQ(user.ReceiveRewardDoingCount, 8);
}

TEST_F(ProgressTest, WithoutAProfileTheAnswersAreEmpty) {
  EXPECT_FALSE(UserManager::IsOpenValidDailyReward());
  EXPECT_FALSE(UserManager::IsOpenValidFreeRoulette());
  // The full two hours are reported as remaining, which agrees with the free spin being closed.
  EXPECT_EQ(UserManager::RemainFreeRouletteTime(), 7200);
  EXPECT_EQ(UserManager::GetChapterOfClearQuestCount(1), 0);
  EXPECT_EQ(UserManager::MyChapter(), 0);
  EXPECT_FALSE(UserManager::IsClearQuest(1));
  EXPECT_EQ(UserManager::GetTycoonUpgradeMinimumPrice(), 0);
  EXPECT_FALSE(UserManager::IsCompleteUpgrade(TycoonGameType::FixGame));
  EXPECT_FALSE(UserManager::IsExistFurnitureSkin(FurnitureSkinItemType::c1_toy, 0));
  EXPECT_EQ(UserManager::GetCurrentEquipIndex(FurnitureSkinItemType::c1_toy), 0);
  EXPECT_EQ(UserManager::GetPurchaseFurnitureSkinCount(), 0);
  // The calls that would change a profile run in a row and are judged together at the end: none
  // may create the User1 key.
  UserManager::ReceiveDailyReward();
  UserManager::PlayedRoulette();
  UserManager::ClearQuest(0);
  UserManager::ClearTutorial(1);
  UserManager::CheckTycoonUpgradeData();
  UserManager::TycoonUpgrade(T::REPAIR_wood);
  UserManager::AddFurnitureSkin(FurnitureSkinItemType::c1_toy, 1);
  UserManager::SetDoingQuestIndexes();
  UserManager::SetJustBeforeClearQuestIndex(3);
  // The index 3 was not kept; -1 is the answer for no quest.
  EXPECT_EQ(UserManager::GetJustBeforeClearQuestIndex(), -1);
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

}  // namespace
}  // namespace profile_test
