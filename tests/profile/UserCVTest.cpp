/*
 * Checks the profile's fixed tables and formulas: prices, capacities, text keys, rewards,
 * missions, and the target points of reward effects. Many of the lookups depend on their arguments
 * alone, and their tests probe the edges of a range and values outside it. Others also depend on
 * state that the test sets up first: the device clock, stored preferences, the application
 * version, the current user's stages, or a TopInfoBar in the scene. The once-a-day gates and the
 * skin badges write preferences that later calls in the same test read back.
 */
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "house/TopInfoBar.h"
#include "tests/profile/ProfileFixture.h"

namespace profile_test {
namespace {

using FT = FurnitureSkinItemType;
using RT = RewardType;

class UserCVTest : public ProfileTest {};

// The price is the number of whole 300-second blocks times 5, and the rest is not charged: 3599
// seconds hold 11 blocks and cost 55. Below one block the product would be 0, so the price becomes
// 1.
TEST_F(UserCVTest, TimeSkipPriceIsFiveJewelsPerWholeFiveMinutesAndNeverZero) {
  const struct {
    int seconds;
    int price;
  } cases[] = {{0, 1}, {299, 1}, {300, 5}, {599, 5}, {3599, 55}, {3600, 60}};
  for (const auto& c : cases) EXPECT_EQ(UserCV::GetTimeSkipPrice(c.seconds), c.price) << c.seconds;
}

TEST_F(UserCVTest, DispenserTablesClampTheLevel) {
  // Levels outside the table take the nearest end: -3 reads as level 0 and gives 5. Callers
  // therefore need no range check of their own.
  EXPECT_EQ(UserCV::GetMaxTreatDispenserCountRange(-3), 5);
  EXPECT_EQ(UserCV::GetMaxTreatDispenserCountRange(1), 8);
  EXPECT_EQ(UserCV::GetMaxTreatDispenserCountRange(6), 20);
  EXPECT_EQ(UserCV::GetTreatDispenserLevelUpPrice(-1), 0);
  EXPECT_EQ(UserCV::GetTreatDispenserLevelUpPrice(3), 600);
  EXPECT_EQ(UserCV::GetTreatDispenserLevelUpPrice(9), 1000);
  EXPECT_EQ(UserCV::TreatDispenserChargeWaitSecond, 9000);
}

TEST_F(UserCVTest, FurnitureSkinPricesFollowTheTypeAndIndexBands) {
  const struct {
    FT type;
    int index;
    int price;
  } cases[] = {
      {FT::c1_furnitures, 0, 0},    {FT::c1_furnitures, 2, 0},     {FT::c1_furnitures, 3, 100},
      {FT::c1_furnitures, 5, 200},  {FT::c1_floor, 3, 200},        {FT::c1_bathroomfloor, 1, 30},
      {FT::c1_carpet2, 4, 150},     {FT::c1_toy, 1, 50},           {FT::c2_sink, 9, 100},
      {FT::c3_mainleftgarden, 2, 150}, {FT::c3_cattower5, 1, 300}, {FT::c3_rug, 1, 200},
      {FT::c2_refrigerator, 6, 200}, {FT::None, 3, 0},             {static_cast<FT>(37), 3, 0},
  };
  // Type and index decide together: index 3 costs 100 for c1_furnitures but 200 for c1_floor. None
  // and 37, which lies past the last type, give a price of 0 in the same currency instead of
  // failing.
  for (const auto& c : cases) {
    EXPECT_EQ(UserCV::GetFurnitureSkinPrice(c.type, c.index), PriceInfo(CurrencyType::Decoration_Right, c.price))
        << static_cast<int>(c.type) << " " << c.index;
  }
}

// The two directions are not exact inverses. Quests 13 and 14 both lead to c1_bathroomfloor, and
// the way back answers with the lower one, 13. None has no quest and gives 0.
TEST_F(UserCVTest, QuestAndSkinTableReadsBothWays) {
  EXPECT_EQ(UserCV::FurnitreSkinItemTypeOfQuestNumber(3), FT::c1_furnitures);
  EXPECT_EQ(UserCV::FurnitreSkinItemTypeOfQuestNumber(13), FT::c1_bathroomfloor);
  EXPECT_EQ(UserCV::FurnitreSkinItemTypeOfQuestNumber(14), FT::c1_bathroomfloor);
  EXPECT_EQ(UserCV::FurnitreSkinItemTypeOfQuestNumber(159), FT::c3_cattower5);
  EXPECT_EQ(UserCV::QuestNumberOfFurnitreSkinItemType(FT::c1_bathroomfloor), 13);
  EXPECT_EQ(UserCV::QuestNumberOfFurnitreSkinItemType(FT::c3_cushion1), 114);
  EXPECT_EQ(UserCV::QuestNumberOfFurnitreSkinItemType(FT::None), 0);
  // Every skin type is unlocked by exactly one quest.
  for (int type = 1; type <= 36; ++type) {
    const int quest = UserCV::QuestNumberOfFurnitreSkinItemType(static_cast<FT>(type));
    // A type missing from the table would give quest 0, so the loop stops here before looking that
    // up. The round trip must start from the type, since starting from quest 14 would come back as
    // 13.
    ASSERT_GT(quest, 0) << type;
    EXPECT_EQ(UserCV::FurnitreSkinItemTypeOfQuestNumber(quest), static_cast<FT>(type));
  }
}

TEST_F(UserCVTest, TextKeysOfSkinsAndMissions) {
  // Type 5 index 2 reads "UI_fSkinName_0503"; keys without a text read as themselves.
  EXPECT_EQ(UserCV::FurnitureSkinName(FT::c1_carpet2, 2), "Forest Carpet");
  // The key holds the index plus one, padded to two digits, so index 9 ends in 10.
  EXPECT_EQ(UserCV::FurnitureSkinName(FT::c1_carpet2, 9), "UI_fSkinName_0510");
  EXPECT_EQ(UserCV::GetMissionName(MissionType::Daily, 3), "Feed a pet");
  EXPECT_EQ(UserCV::GetMissionName(MissionType::Weekly, 7), "Collect the daily reward");
  EXPECT_EQ(UserCV::GetMissionName(MissionType::Weekly, 8), "UIMission_Weekly_8");
}

TEST_F(UserCVTest, LaddersBoardAndWheel) {
  const auto ladder = UserCV::AdvertiseRewardList(1);
  // The result has to be checked before it is dereferenced, because an index outside the ladders,
  // such as 3 or -1, gives an empty one.
  ASSERT_TRUE(ladder);
  ASSERT_EQ(ladder->size(), 7u);
  EXPECT_EQ((*ladder)[3], AdvertiseReward(RT::Currency_Upgrade, 500));
  EXPECT_EQ((*ladder)[6], AdvertiseReward(RT::Currency_Cash, 50));
  EXPECT_FALSE(UserCV::AdvertiseRewardList(3));
  EXPECT_FALSE(UserCV::AdvertiseRewardList(-1));
  EXPECT_EQ(UserCV::AdRewardListLastRewardType(0), RT::Currency_Decoration);
  EXPECT_EQ(UserCV::AdRewardListLastRewardType(1), RT::Currency_Cash);
  // Unlike the list lookup, this one has an answer for an index without a ladder: it falls back to
  // cash.
  EXPECT_EQ(UserCV::AdRewardListLastRewardType(5), RT::Currency_Cash);

  EXPECT_EQ(UserCV::GetDailyRewardType(2, 0), DailyRewardItemType(RT::Currency_Cash, 30));
  EXPECT_EQ(UserCV::GetDailyRewardType(0, 5), DailyRewardItemType(RT::Item_ImmediatelyCreate, 3));
  EXPECT_EQ(UserCV::GetDailyRewardType(0, 6), DailyRewardItemType(RT::Currency_Cash, 100));
  // The days run from 0 to 6. Day 7 yields cash with an amount of 0, so a caller gets a harmless
  // reward and not an error.
  EXPECT_EQ(UserCV::GetDailyRewardType(0, 7), DailyRewardItemType(RT::Currency_Cash, 0));

  const auto wheel = UserCV::GetRouletteItemInfo();
  EXPECT_EQ(wheel[2], RouletteItemInfo(RT::Currency_PetAction, 4));
  EXPECT_EQ(wheel[5], RouletteItemInfo(RT::Currency_Upgrade, 500));
  EXPECT_EQ(UserCV::CaptureRewardCount(), 10);
  EXPECT_EQ(UserCV::EnergyChargePrice(), 100);
}

TEST_F(UserCVTest, RewardIconSkins) {
  // The amount picks between two cash icons, and 100 is the first that shows the larger one. A
  // reward type without an icon gives an empty name.
  EXPECT_EQ(UserCV::RewardIconSkinName(RT::Currency_Cash, 99), "CashCurrency");
  EXPECT_EQ(UserCV::RewardIconSkinName(RT::Currency_Cash, 100), "CashCurrencies");
  EXPECT_EQ(UserCV::RewardIconSkinName(RT::Buff_InfinityGamePlayCurrency, 900), "GamePlayCurrencyInfinity");
  EXPECT_EQ(UserCV::RewardIconSkinName(RT::Currency_RankCash, 1), "RankCurrency");
  EXPECT_EQ(UserCV::RewardIconSkinName(RT::pet, 3), "");
}

TEST_F(UserCVTest, RewardFlightsLandOnTheBarIcons) {
  // Without a bar the target is a point at 0.6 of the 1280 by 720 size, so x is 768. Pet action
  // rewards use the mirrored side, -768.
  const engine::Vec3 fallback(0.6f * 1280, -0.6f * 720, 0);
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(RT::Currency_Cash).x, fallback.x);  // no bar
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(RT::Currency_PetAction).x, -0.6f * 1280);

  auto* barObject = engine::GameObject::Create("TopInfoBar");
  auto* bar = barObject->AddComponent<TopInfoBar>();
  auto icon = [&](const char* name, float x, float y) {
    auto* object = engine::GameObject::Create(name, barObject->transform());
    object->transform()->SetPosition({x, y, 0});
    return object->transform();
  };
  bar->Tf_CashCurrencyIcon = icon("cash", 100, 300);
  bar->Tf_GamePlayCurrencyIcon = icon("energy", 200, 300);
  bar->Tf_PetActionCurrencyIcon = icon("heart", 250, 300);
  bar->Tf_DecorationCurrencyIcon = icon("candy", 1200, 300);
  bar->Tf_DecorationCurrencyIconLeft = icon("candyLeft", 50, 300);
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(RT::Currency_Cash).x, 100);
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(RT::Buff_InfinityGamePlayCurrency).x, 200);
  // Either decoration type can land on either icon, because the position of the right icon decides
  // and not the type asked for. At x 1200 the left icon is used; once it is moved to 900, the
  // right one is.
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(RT::Currency_Decoration).x, 50);  // the right icon is at the edge
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(CurrencyType::PetAction).x, 250);
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(CurrencyType::Decoration_Right).x, 50);
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(RT::Item_AddTime).x, fallback.x);
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(CurrencyType::Key).x, fallback.x);
  bar->Tf_DecorationCurrencyIcon->SetPosition({900, 300, 0});
  EXPECT_EQ(UserCV::RewardEffectTargetPosition(CurrencyType::Decoration_Left).x, 900);
}

TEST_F(UserCVTest, MissionTables) {
  EXPECT_EQ(UserCV::GetStandardCountOfDailyMission(DailyMissionType::FiveCombo), 3);
  EXPECT_TRUE(UserCV::IsClear_DailyMission(DailyMissionType::FiveCombo, 3));
  EXPECT_FALSE(UserCV::IsClear_DailyMission(DailyMissionType::FiveCombo, 2));
  // A type outside the table counts as cleared even at a count of 0, so callers must pass known
  // types. For known ones, reaching the standard count is enough.
  EXPECT_TRUE(UserCV::IsClear_DailyMission(static_cast<DailyMissionType>(9), 0));
  EXPECT_EQ(UserCV::GetStandardCountOfWeeklyMission(WeeklyMissionType::PetCare_Wash), 30);
  EXPECT_EQ(UserCV::GetWeeklyMissionReward(WeeklyMissionType::LastAdReward), MissionRewardType(RT::Currency_Cash, 50));
  EXPECT_EQ(UserCV::GetWeeklyMissionReward(static_cast<WeeklyMissionType>(8)), MissionRewardType());
  EXPECT_EQ(UserCV::GetMissionReward(MissionType::Weekly, 0), MissionRewardType(RT::Currency_Cash, 20));
  EXPECT_EQ(UserCV::GetMissionReward(MissionType::Daily, 2), MissionRewardType(RT::Currency_Decoration, 20));
  EXPECT_EQ(UserCV::GetMissionQuickStartType(MissionType::Daily, 4), MissionQuickStartType::Screenshot);
  EXPECT_EQ(UserCV::GetMissionQuickStartType(MissionType::Weekly, 7), MissionQuickStartType::None);
  EXPECT_EQ(UserCV::GetMissionQuickStartType(MissionType::Weekly, 6), MissionQuickStartType::Advertise);
  EXPECT_EQ(UserCV::GetMissionQuickStartType(MissionType::Daily, 6), MissionQuickStartType::None);
  const struct {
    int count;
    MissionRewardType reward;
  } marks[] = {{3, {}}, {4, {RT::Currency_Decoration, 50}}, {10, {RT::Currency_Decoration, 50}},
               {20, {RT::Currency_Decoration, 50}}, {40, {RT::Currency_Decoration, 200}}, {41, {}}};
  // Rewards belong to exact counts, not to ranges: 4 pays and 3 does not, 40 pays 200 and 41 pays
  // nothing. A caller that skips over a mark gets no reward for it.
  for (const auto& m : marks) EXPECT_EQ(UserCV::GetDailyAccumulateReward(m.count), m.reward) << m.count;
}

TEST_F(UserCVTest, RouletteMissionPaysTheBuffUntilEveryStageIsCleared) {
  User& user = NewPlayer();
  EXPECT_EQ(UserCV::GetDailyMissionReward(DailyMissionType::PlayRoulette),
            MissionRewardType(RT::Buff_InfinityGamePlayCurrency, 900));
  user.PlayedStageInfo.clear();
  for (int i = 0; i < 239; ++i) user.PlayedStageInfo.emplace_back(i, 3);
  // The last of the 240 stages carries 0 where the others carry 3, and it still counts as cleared.
  // From then on the mission pays 10 cash, since endless energy is of no use without stages left.
  user.PlayedStageInfo.emplace_back(239, 0);
  EXPECT_EQ(UserCV::GetDailyMissionReward(DailyMissionType::PlayRoulette), MissionRewardType(RT::Currency_Cash, 10));
}

TEST_F(UserCVTest, OnceADayGatesOpenAtMidnight) {
  // The gates compare calendar days and not elapsed hours. Starting one minute before midnight
  // shows this: they are still closed after 59 seconds and open again after 60.
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 2, 23, 59, 0));
  EXPECT_TRUE(UserCV::IsValidAccessAd());
  EXPECT_TRUE(UserCV::IsReceiveValidCaptureReward());
  UserCV::SetValidAccessAd();
  UserCV::GetCaptureReward();
  EXPECT_FALSE(UserCV::IsValidAccessAd());
  EXPECT_FALSE(UserCV::IsReceiveValidCaptureReward());
  Advance(59);
  EXPECT_FALSE(UserCV::IsValidAccessAd());
  Advance(1);  // 00:00 of the next day
  EXPECT_TRUE(UserCV::IsValidAccessAd());
  EXPECT_TRUE(UserCV::IsReceiveValidCaptureReward());
  // The stamps go through the check-value wrapper: an edited stamp reads as the default (yesterday).
  UserCV::SetValidAccessAd();
  // This writes past the wrapper. If the far future date were accepted, the gate would stay
  // closed, so an open gate proves that the edited stamp was rejected.
  engine::Prefs::SetString("_AccessAd", "20990101");
  EXPECT_TRUE(UserCV::IsValidAccessAd());
}

TEST_F(UserCVTest, DispenserAndAutoTreatDatesAreNowUntilSet) {
  EXPECT_EQ(UserCV::GetDispenserWaitEndDate(), Start());
  EXPECT_EQ(UserCV::GetAutoTreatEndDate(), Start());
  UserCV::SetDispenserWaitEndDate();
  UserCV::SetAutoTreatEndDate();
  // The preference holds the moment of the call, not the end. The getter adds the waiting time on
  // reading, 3600 seconds here and 900 for auto treat, so a changed length would also apply to
  // stamps already stored.
  EXPECT_EQ(engine::Prefs::GetString("FreeDispenser"), "20260302100000");
  EXPECT_EQ(UserCV::GetDispenserWaitEndDate(), Start().AddSeconds(3600));
  EXPECT_EQ(UserCV::GetAutoTreatEndDate(), Start().AddSeconds(900));
}

TEST_F(UserCVTest, NewSkinBadges) {
  // A skin of a later version shows its badge until written; others only while set to -1.
  engine::Application::version = "3.8.0";
  EXPECT_TRUE(UserCV::IsExistNewSkin(FT::c1_toy, 5));
  EXPECT_TRUE(UserCV::IsExistNewSkin(FT::c1_floor, 3));
  EXPECT_FALSE(UserCV::IsExistNewSkin(FT::c1_toy, 4));
  UserCV::SetConfirmNewSkin(FT::c1_toy, 5);
  EXPECT_FALSE(UserCV::IsExistNewSkin(FT::c1_toy, 5));
  // Confirming stores 1, which overrides the version rule. The key is built from type 8 and index
  // 5 plus one, giving 0806.
  EXPECT_EQ(engine::Prefs::GetInt("fSkinAlert_0806"), 1);
  UserCV::SetAlertNewSkin(FT::c2_sink, 1);
  EXPECT_TRUE(UserCV::IsExistNewSkin(FT::c2_sink, 1));
  EXPECT_EQ(engine::Prefs::GetInt("fSkinAlert_1002"), -1);

  engine::Application::version = "3.4.2";
  EXPECT_TRUE(UserCV::IsExistNewSkin(FT::c1_cushion2, 4));
  EXPECT_FALSE(UserCV::IsExistNewSkin(FT::c1_floor, 3));
  // Compared number by number this is newer than 3.8.0, although as plain text it would sort
  // before 3.3.9.
  engine::Application::version = "3.10.0";
  EXPECT_TRUE(UserCV::IsExistNewSkin(FT::c1_cushion2, 5));
  engine::Application::version = "3.3.9";
  EXPECT_FALSE(UserCV::IsExistNewSkin(FT::c1_cushion2, 4));
}

}  // namespace
}  // namespace profile_test
