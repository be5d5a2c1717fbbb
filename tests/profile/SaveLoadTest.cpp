/*
 * Checks how a player's profile goes from memory to the settings and back. Saving spreads it over
 * five keys, with the main profile in User1, pets in User2, the dictionary in User3, stages in
 * User4 and skins in User5. Most tests put text under those keys or save a live player, load again
 * and compare. The managers hold their state in statics, so the fixture clears it first and a load
 * has to come before the player is touched. The later tests write small quest files to a temporary
 * resource folder and run the story repair on them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "bench/LateGameProfile.h"
#include "engine/Resources.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/TempFolder.h"

namespace profile_test {
namespace {

using engine::DateTime;
using engine::Json;

// The keys every stored profile carries.
Json RequiredKeys() {
  // The date texts come in two lengths: fourteen digits carry the time of day, and eight digits
  // are the day alone, so "20260301" loads as midnight on 1 March. The empty quest texts stand for
  // no quests.
  return Json{{"gpC_LastChargeTime", "20260302080000"}, {"paC_LastChargeTime", "20260302081500"},
              {"dr_LastReceiveTime", "20260301"},       {"ad_resetTime", "20260302"},
              {"ui_currentQuest", ""},                  {"ui_nextQuest", ""},
              {"autoQuest", ""}};
}

// Goes through the checked wrapper so that the load accepts the text. Writing User1 with plain
// Prefs would leave check data that does not match, and the load would set the profile aside
// instead of reading it.
void StoreProfile(const Json& profile) { engine::CheckedPrefs::SetString("User1", profile.dump()); }

// A profile with every field away from its default.
void Populate(User& user) {
  // The third record has a second value of 0, so a stage stored with zero has to survive as a
  // record of its own and not be dropped.
  user.PlayedStageInfo = {{0, 3}, {1, 2}, {2, 0}};
  user.sectionLevel = 2;
  user.ClearedTutorialList = {1, 5, 30};
  user.DoingQuestIndexes = {12, 14};
  user.JustBeforeClearQuestIndex = 11;
  user.NextQuestIndexes = {15};
  // The time has odd minutes and seconds, here and in most of the times below, so that a stored
  // form which cuts them off shows up as a mismatch.
  user.autoStartQuest = AutoStartedQuest(16, DateTime(2026, 3, 1, 22, 30, 15), 3600);
  user.ClearedQuestList = {0, 1, 2, 11};
  user.TycoonUpgradeInfo = {{TycoonGameType::FixGame, TycoonObjectType{3}, 2},
                            {TycoonGameType::CookGame, TycoonObjectType{12}, 5}};
  user.ReceivedSectionRewardIndexes = {0, 1};
  // One skin is equipped and one is not, so both values of the flag make the round trip.
  user.FurnitureSkins = {{FurnitureSkinItemType::c1_toy, 2, true}, {FurnitureSkinItemType::c3_rug, 1, false}};
  user.upgradeCurrency = 12345;
  user.cashCurrency = 678;
  user.rankCurrency = 9;
  user.decorationCurrency = 432;
  user.storyCurrency = 21;
  user.keyCurrency = 4;
  user.gamePlayCurrency = 7;
  user.petActionCurrency = 2;
  user.gamePlayCurrencyLastChargingTime = DateTime(2026, 3, 2, 8, 1, 2);
  user.petActionCurrencyLastChargingTime = DateTime(2026, 3, 2, 7, 3, 4);
  user.dailyRewardLastReceiveTime = DateTime(2026, 3, 1, 20, 15, 33);
  user.dispenserLevel = 3;
  user.dispenserTreatCount = 6;
  user.treatDispenserLastChargingTime = DateTime(2026, 3, 2, 6, 0, 1);
  user.item_NotBreak_count = 1;
  user.item_DoubleUpgradeCurrency_count = 2;
  user.item_ImmediatelyCreate_count = 3;
  user.item_CureOne_count = 4;
  user.item_CureAll_count = 5;
  user.item_AddTime_count = 6;
  user.item_AddCustomer_count = 7;
  user.PurchasedToSpecial1 = 1;
  user.PurchasedToSpecial2 = 1;
  user.ReceiveRewardCount = 3;
  user.ReceiveRewardDoingCount = 8;
  user.DailyRewardBoardNumber = 2;
  user.DailyRewardDoingDay = 5;
  user.AdvertiseLevel = 4;
  user.AdvertiseListIndex = 2;
  user.AdvertiseResetTime = DateTime(2026, 3, 2);
  user.liveOpsData = LiveOpsUserData(3, 11, DateTime(2026, 2, 28, 10, 0, 0), DateTime(2026, 3, 5, 10, 0, 0));
  user.InfinityGPCurrencyStartDate = DateTime(2026, 3, 2, 8, 50, 0);
  user.InfinityGPCurrencySeconds = 1800;
  user.rouletteLastPlayedTime = DateTime(2026, 3, 2, 7, 7, 7);
  user.roulettePlayCount = 33;
  user.ReceivedPreOrderProduct = true;
  user.PetAdoptCount = 6;
  // The flags in the daily entry are the reverse of those in the weekly entry below, so swapping
  // the two when writing or reading would fail the comparison.
  user.volatilityMission.DailyMissions = {{DailyMissionType::FiveCombo, 2, false, true}};
  user.volatilityMission.WeeklyMissions = {{WeeklyMissionType::PetCare_Eat, 12, true, false}};
  user.volatilityMission.LastCompleteTimeForDailyMission = DateTime(2026, 3, 2);
  user.volatilityMission.LastCompleteTimeForWeeklyMission = DateTime(2026, 2, 27);
  user.volatilityMission.IsReceiveDailyMissionCompleteReward = true;
  user.volatilityMission.DailyMissionCompleteAccumulateCount = 12;
  user.volatilityMission.ReceivedDCCRewardList = {4, 10};
}

// Compares field by field so that a failure names the field, and uses EXPECT so that one run
// reports every mismatch. A field added to User is covered only when it is added both here and in
// Populate with a value other than its default.
void ExpectSameProfile(const User& a, const User& b) {
  EXPECT_EQ(a.PlayedStageInfo, b.PlayedStageInfo);
  EXPECT_EQ(a.sectionLevel, b.sectionLevel);
  EXPECT_EQ(a.ClearedTutorialList, b.ClearedTutorialList);
  EXPECT_EQ(a.DoingQuestIndexes, b.DoingQuestIndexes);
  EXPECT_EQ(a.JustBeforeClearQuestIndex, b.JustBeforeClearQuestIndex);
  EXPECT_EQ(a.NextQuestIndexes, b.NextQuestIndexes);
  EXPECT_EQ(a.autoStartQuest, b.autoStartQuest);
  EXPECT_EQ(a.ClearedQuestList, b.ClearedQuestList);
  EXPECT_EQ(a.TycoonUpgradeInfo, b.TycoonUpgradeInfo);
  EXPECT_EQ(a.ReceivedSectionRewardIndexes, b.ReceivedSectionRewardIndexes);
  EXPECT_EQ(a.FurnitureSkins, b.FurnitureSkins);
  EXPECT_EQ(a.upgradeCurrency, b.upgradeCurrency);
  EXPECT_EQ(a.cashCurrency, b.cashCurrency);
  EXPECT_EQ(a.rankCurrency, b.rankCurrency);
  EXPECT_EQ(a.decorationCurrency, b.decorationCurrency);
  EXPECT_EQ(a.storyCurrency, b.storyCurrency);
  EXPECT_EQ(a.keyCurrency, b.keyCurrency);
  EXPECT_EQ(a.gamePlayCurrency, b.gamePlayCurrency);
  EXPECT_EQ(a.petActionCurrency, b.petActionCurrency);
  EXPECT_EQ(a.gamePlayCurrencyLastChargingTime, b.gamePlayCurrencyLastChargingTime);
  EXPECT_EQ(a.petActionCurrencyLastChargingTime, b.petActionCurrencyLastChargingTime);
  EXPECT_EQ(a.dailyRewardLastReceiveTime, b.dailyRewardLastReceiveTime);
  EXPECT_EQ(a.dispenserLevel, b.dispenserLevel);
  EXPECT_EQ(a.dispenserTreatCount, b.dispenserTreatCount);
  EXPECT_EQ(a.treatDispenserLastChargingTime, b.treatDispenserLastChargingTime);
  EXPECT_EQ(a.item_NotBreak_count, b.item_NotBreak_count);
  EXPECT_EQ(a.item_DoubleUpgradeCurrency_count, b.item_DoubleUpgradeCurrency_count);
  EXPECT_EQ(a.item_ImmediatelyCreate_count, b.item_ImmediatelyCreate_count);
  EXPECT_EQ(a.item_CureOne_count, b.item_CureOne_count);
  EXPECT_EQ(a.item_CureAll_count, b.item_CureAll_count);
  EXPECT_EQ(a.item_AddTime_count, b.item_AddTime_count);
  EXPECT_EQ(a.item_AddCustomer_count, b.item_AddCustomer_count);
  EXPECT_EQ(a.PurchasedToSpecial1, b.PurchasedToSpecial1);
  EXPECT_EQ(a.PurchasedToSpecial2, b.PurchasedToSpecial2);
  EXPECT_EQ(a.ReceiveRewardCount, b.ReceiveRewardCount);
  EXPECT_EQ(a.ReceiveRewardDoingCount, b.ReceiveRewardDoingCount);
  EXPECT_EQ(a.DailyRewardBoardNumber, b.DailyRewardBoardNumber);
  EXPECT_EQ(a.DailyRewardDoingDay, b.DailyRewardDoingDay);
  EXPECT_EQ(a.AdvertiseLevel, b.AdvertiseLevel);
  EXPECT_EQ(a.AdvertiseListIndex, b.AdvertiseListIndex);
  EXPECT_EQ(a.AdvertiseResetTime, b.AdvertiseResetTime);
  EXPECT_EQ(a.liveOpsData, b.liveOpsData);
  EXPECT_EQ(a.InfinityGPCurrencyStartDate, b.InfinityGPCurrencyStartDate);
  EXPECT_EQ(a.InfinityGPCurrencySeconds, b.InfinityGPCurrencySeconds);
  EXPECT_EQ(a.rouletteLastPlayedTime, b.rouletteLastPlayedTime);
  EXPECT_EQ(a.roulettePlayCount, b.roulettePlayCount);
  EXPECT_EQ(a.ReceivedPreOrderProduct, b.ReceivedPreOrderProduct);
  EXPECT_EQ(a.PetAdoptCount, b.PetAdoptCount);
  EXPECT_EQ(a.volatilityMission, b.volatilityMission);
}

class SaveLoadTest : public ProfileTest {};

TEST_F(SaveLoadTest, SaveThenLoadRestoresEveryField) {
  User& saved = NewPlayer();
  Populate(saved);
  // Creating the pet also puts its kind in the dictionary, which is where the first dictionary
  // entry checked below comes from.
  PetManager::Create(3, true);
  PetManager::SetName(PetManager::Pets[0]->Code, "Mochi");
  UserManager::Save(false);
  // Keeps the stored pet text so that the pets can be written out again after the load and
  // compared with it.
  const std::string pets = engine::CheckedPrefs::GetString("User2");
  // Moving the pointer out leaves the manager with no user, so the load has to build one from the
  // stored text. The old object lives on in `before` as the expected value.
  const std::unique_ptr<User> before = std::move(UserManager::user);
  PetManager::Pets.clear();
  DictionaryManager::dictionaryList.clear();

  // The profile is loaded before the dictionary because the character entries expected below
  // depend on its cleared quests.
  UserManager::Load();
  PetManager::Load("");
  DictionaryManager::Load("");
  ASSERT_TRUE(UserManager::user);
  ExpectSameProfile(*UserManager::user, *before);
  ASSERT_EQ(PetManager::PetCount(), 1);
  EXPECT_EQ(PetManager::Pets[0]->CustomName, "Mochi");
  EXPECT_EQ(PetManager::GetData(), pets);
  // The new pet's kind is in the dictionary, not yet looked at; the load's restore adds the first
  // story character and the speakers of the cleared quests (1, 2, 3 and 12: Hana and Tobi) as looked at.
  ASSERT_EQ(DictionaryManager::dictionaryList.size(), 4u);
  // Entry 0 is the saved pet, so the characters start at 1. Pet plus first story character plus
  // the two speakers makes the 4 entries counted above.
  for (std::size_t entry = 1; entry < 4; ++entry) {
    EXPECT_EQ(DictionaryManager::dictionaryList[entry].type, DictionaryType::Character);
    EXPECT_TRUE(DictionaryManager::dictionaryList[entry].IsConfirm);
  }
  EXPECT_EQ(DictionaryManager::dictionaryList[2].Index, DictionaryManager::IndexToDicIndex(DictionaryType::Character, 0));
  EXPECT_EQ(DictionaryManager::dictionaryList[3].Index, DictionaryManager::IndexToDicIndex(DictionaryType::Character, 1));
  EXPECT_EQ(DictionaryManager::dictionaryList[0].Index, DictionaryManager::IndexToDicIndex(DictionaryType::Pet, 3));
  EXPECT_FALSE(DictionaryManager::dictionaryList[0].IsConfirm);
  // What was saved is what a second save writes again.
  const std::string text = engine::Prefs::GetString("User1");
  UserManager::Save(false);
  EXPECT_EQ(engine::Prefs::GetString("User1"), text);
}

// Without User1 the load takes the new-player path. The two stages and the skin left in User4 and
// User5 are then ignored, and the player starts with stage 0 at zero, no skins and 100 upgrade
// currency.
TEST_F(SaveLoadTest, FirstStartIsANewPlayerWhateverStagesAndSkinsAreStored) {
  engine::CheckedPrefs::SetString("User4", R"({"list":[{"i":0,"si":3},{"i":1,"si":0}]})");
  engine::CheckedPrefs::SetString("User5", R"({"list":[{"t":8,"i":2,"e":1}]})");
  User& user = NewPlayer();
  EXPECT_EQ(user.PlayedStageInfo, (std::vector<StageInfo>{{0, 0}}));
  EXPECT_TRUE(user.FurnitureSkins.empty());
  EXPECT_EQ(user.upgradeCurrency, 100);
}

// Stores only the required keys, so whatever else the load reads has to come from its fallback
// values.
TEST_F(SaveLoadTest, MissingKeysReadAsTheirStoredDefaults) {
  StoreProfile(RequiredKeys());
  UserManager::Load();
  ASSERT_TRUE(UserManager::user);
  const User& user = *UserManager::user;
  // Not the new-player values: a stored profile without gold has none.
  for (int value : {user.upgradeCurrency, user.cashCurrency, user.rankCurrency, user.decorationCurrency,
                    user.storyCurrency, user.keyCurrency, user.gamePlayCurrency, user.petActionCurrency,
                    user.sectionLevel, user.roulettePlayCount, user.item_NotBreak_count, user.item_CureOne_count,
                    user.PurchasedToSpecial1, user.ReceiveRewardCount, user.AdvertiseLevel, user.dispenserLevel,
                    user.dispenserTreatCount, user.PetAdoptCount, user.InfinityGPCurrencySeconds,
                    user.DailyRewardBoardNumber, user.DailyRewardDoingDay})
    EXPECT_EQ(value, 0);
  // User4 and User5 are not stored here, and an existing profile then gets empty lists, not the
  // single stage 0 record that a new player is given.
  EXPECT_TRUE(user.PlayedStageInfo.empty());
  EXPECT_TRUE(user.FurnitureSkins.empty());
  EXPECT_TRUE(user.ClearedQuestList.empty() && user.TycoonUpgradeInfo.empty() && user.ClearedTutorialList.empty());
  EXPECT_EQ(user.JustBeforeClearQuestIndex, -1);  // no quest just cleared
  // A missing roulette time reads as exactly one day before the clock, 1 March 09:00, while the
  // missing dispenser time on the next line reads as the current time.
  EXPECT_EQ(user.rouletteLastPlayedTime, Start().AddDays(-1));
  EXPECT_EQ(user.treatDispenserLastChargingTime, Start());
  // Missing event times fall back to ten years before the clock. Start and end are equal, so the
  // event has no length.
  EXPECT_EQ(user.liveOpsData.evtStartTime, DateTime(2016, 3, 2, 9, 0, 0));
  EXPECT_EQ(user.liveOpsData.evtEndTime, DateTime(2016, 3, 2, 9, 0, 0));
  // The buff start also falls back ten years, but to midnight. With 0 seconds of length the buff
  // is not running, as the next line checks.
  EXPECT_EQ(user.InfinityGPCurrencyStartDate, DateTime(2016, 3, 2));
  EXPECT_FALSE(user.IsInfinityGameplayCurrency());
  EXPECT_FALSE(user.ReceivedPreOrderProduct);
  EXPECT_EQ(user.volatilityMission, VolatilityMission());
  EXPECT_EQ(user.gamePlayCurrencyLastChargingTime, DateTime(2026, 3, 2, 8, 0, 0));
  EXPECT_EQ(user.dailyRewardLastReceiveTime, DateTime(2026, 3, 1));
}

// One time cannot be parsed, the automatic quest has a bad time piece, and the other required keys
// are absent. The load still keeps the 500 upgrade currency and does not start a new player.
TEST_F(SaveLoadTest, DamagedRequiredKeysKeepThePlayerGoing) {
  StoreProfile(Json{{"upgrade_C", 500}, {"gpC_LastChargeTime", "yesterday"}, {"autoQuest", "12|x|5"}});
  UserManager::Load();
  ASSERT_TRUE(UserManager::user);
  EXPECT_EQ(UserManager::user->upgradeCurrency, 500);
  // A time that cannot be read becomes the current device time, and the key's name is logged, as
  // checked below.
  EXPECT_EQ(UserManager::user->gamePlayCurrencyLastChargingTime, Start());
  // One bad piece drops the whole automatic quest, unlike the quest lists, where a bad piece turns
  // into quest 0.
  EXPECT_FALSE(UserManager::user->autoStartQuest);
  EXPECT_TRUE(harness_.Logged("gpC_LastChargeTime"));
}

// Feeds the load the different forms a value may take: numbers with fractions, numbers as text,
// dates without a time, and mission data as text or as an array.
TEST_F(SaveLoadTest, StoredFormsAndOlderForms) {
  Json profile = RequiredKeys();
  profile["ui_currentQuest"] = "4|x|4|9";  // a bad piece adds quest 0; repeats are dropped
  profile["ui_nextQuest"] = "7|8";
  profile["autoQuest"] = "12|20260301183000|3600";
  profile["upgrade_C"] = 2.5;   // any number, to the nearest (halves to even)
  profile["cash_C"] = 3.5;
  // A number stored as text is read as the number, so "40" gives 40.
  profile["deco_C"] = "40";
  profile["rouletteTime"] = "garbage";
  profile["ie_StartDate"] = "20260302";  // older saves: the day only
  // 86400 seconds from the midnight of a day-only start covers that whole day.
  profile["ie_Second"] = 86400;
  profile["dr_LastReceiveTime"] = "20260301";
  // The missions are a JSON text inside the JSON profile, so they are parsed a second time. The
  // weekly part is left out, which must not stop the daily part from loading.
  profile["missionData"] = R"({"dailyList":[{"t":1,"c":1,"r":0,"b":1}],"dailyCCC":3,"dailyCCList":"4"})";
  StoreProfile(profile);
  UserManager::Load();
  const User& user = *UserManager::user;
  // "4|x|4|9" splits into 4, 0, 4 and 9; dropping the second 4 leaves 4, 0, 9 in the order first
  // seen.
  EXPECT_EQ(user.DoingQuestIndexes, (std::vector<int>{4, 0, 9}));
  EXPECT_EQ(user.NextQuestIndexes, (std::vector<int>{7, 8}));
  ASSERT_TRUE(user.autoStartQuest);
  EXPECT_EQ(*user.autoStartQuest, AutoStartedQuest(12, DateTime(2026, 3, 1, 18, 30, 0), 3600));
  EXPECT_EQ(user.upgradeCurrency, 2);
  EXPECT_EQ(user.cashCurrency, 4);
  EXPECT_EQ(user.decorationCurrency, 40);
  // An unreadable roulette time gets the same fallback as a missing one, one day before the clock,
  // but it is logged as well.
  EXPECT_EQ(user.rouletteLastPlayedTime, Start().AddDays(-1));
  EXPECT_TRUE(harness_.Logged("Initialize rouletteTime"));
  EXPECT_EQ(user.InfinityGPCurrencyStartDate, DateTime(2026, 3, 2));
  EXPECT_EQ(user.dailyRewardLastReceiveTime, DateTime(2026, 3, 1));
  // In the stored entry, t 1 reads as PlayRoulette and b 1 as the banner flag, and the text "4"
  // becomes a list with one number.
  ASSERT_EQ(user.volatilityMission.DailyMissions.size(), 1u);
  EXPECT_EQ(user.volatilityMission.DailyMissions[0].type, DailyMissionType::PlayRoulette);
  EXPECT_TRUE(user.volatilityMission.DailyMissions[0].IsShowCompleteBanner);
  EXPECT_EQ(user.volatilityMission.ReceivedDCCRewardList, std::vector<int>{4});

  // A mission text that is not an object, or an array without an object under "S", gives the defaults.
  for (const Json& mission : {Json("[1,2]"), Json::array({1}), Json::array({Json{{"S", "x"}}})}) {
    // Only the mission value changes from pass to pass, so the rest of the profile stays readable.
    // The result is read through UserManager::user because the reference taken earlier may not
    // outlive another load.
    profile["missionData"] = mission;
    StoreProfile(profile);
    UserManager::Load();
    EXPECT_EQ(UserManager::user->volatilityMission, VolatilityMission()) << mission.dump();
  }
}

TEST_F(SaveLoadTest, BuffAndDailyRewardTimesSurviveARestartToTheSecond) {
  User& user = NewPlayer();
  // A late hour is used so that storing only the day would move the start back to midnight and
  // fail the checks below.
  engine::DeviceClock::Set(DateTime(2026, 3, 2, 21, 30, 0));
  user.SetInfinityGamePlayCurrency(3600);
  user.dailyRewardLastReceiveTime = DateTime(2026, 3, 2, 21, 30, 0);
  UserManager::Save(false);
  // The clock moves while the profile is only in the settings. The remaining time is worked out
  // from the stored start, so 3600 - 600 leaves 3000 seconds.
  Advance(600);
  UserManager::Load();
  EXPECT_EQ(UserManager::user->InfinityGPCurrencyStartDate, DateTime(2026, 3, 2, 21, 30, 0));
  EXPECT_EQ(UserManager::user->RemainTime_InfinityGamePlayCurrency(), 3000);
  EXPECT_TRUE(UserManager::user->IsInfinityGameplayCurrency());
  EXPECT_EQ(UserManager::user->dailyRewardLastReceiveTime, DateTime(2026, 3, 2, 21, 30, 0));
}

TEST_F(SaveLoadTest, AnEditedProfileIsKeptAsideAndANewPlayerStarts) {
  User& user = NewPlayer();
  // There is no call to Save before User1 is read back, so adding the currency has to store the
  // profile itself.
  user.AddCashCurrency(900, false);
  std::string text = engine::Prefs::GetString("User1");
  const std::size_t at = text.find("\"cash_C\":900");
  ASSERT_NE(at, std::string::npos);
  // The searched text is 12 characters long, and its replacement has the same length, so only the
  // digits of the amount change.
  text.replace(at, 12, "\"cash_C\":999");
  // Plain Prefs changes the text but leaves its check entry as it was, so the two no longer match
  // when the profile is loaded.
  engine::Prefs::SetString("User1", text);  // edited outside the game

  UserManager::Load();
  EXPECT_EQ(UserManager::user->cashCurrency, 0);
  EXPECT_EQ(UserManager::user->upgradeCurrency, 100);
  // The copy is written through the wrapper, so it can be read back as a checked value even though
  // the text itself failed its check.
  EXPECT_EQ(engine::CheckedPrefs::GetString("User1_rejected"), text);
  EXPECT_TRUE(harness_.Logged("User1_rejected"));
  // The rejected text stays until the first save of the new player.
  EXPECT_EQ(engine::Prefs::GetString("User1"), text);

  // A checked text that is not a profile is kept aside the same way.
  engine::CheckedPrefs::SetString("User1", "[1,2,3]");
  // The check passes this time, but the text is an array and not an object. The kept copy now
  // holds this text in place of the earlier one.
  UserManager::Load();
  EXPECT_EQ(engine::CheckedPrefs::GetString("User1_rejected"), "[1,2,3]");
}

// The pet and dictionary keys are written as text straight from the profile; the stored bytes (and
// so the cloud copy's digests) must stay those of the JSON tree the saves were first made with.
std::string PetsAsTree() {
  // Builds the expected text independently of the code under test, with flags as 1 or 0 and enums
  // as their numbers. A field added to the stored pet has to be added here too, in the same place.
  Json list = Json::array();
  for (const auto& pet : PetManager::Pets) {
    Json skins = Json::array();
    for (const PetSkin& skin : pet->skins)
      skins.push_back({{"t", static_cast<int>(skin.type)}, {"i", skin.index}, {"e", skin.equip ? 1 : 0}});
    list.push_back({{"code", pet->Code}, {"index", pet->Index}, {"name", pet->CustomName},
                    {"nameLang", static_cast<int>(pet->SavedNameLanguage)}, {"act1", pet->IsCompleteEatGame ? 1 : 0},
                    {"act2", pet->IsCompleteWashGame ? 1 : 0}, {"act3", pet->IsCompletePlayGame ? 1 : 0},
                    {"act4", pet->IsCompleteStrokeGame ? 1 : 0}, {"confirm", pet->IsConfirmInUI ? 1 : 0},
                    {"actTime", pet->ActCompleteTime.ToString("yyyyMMddHHmmss")}, {"actType", pet->CurrentActType},
                    {"skin", skins}});
  }
  // The replace handler puts the replacement character where a name is not valid UTF-8. The
  // library's default handler would throw on such a name.
  return Json{{"list", std::move(list)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DictionaryAsTree() {
  Json list = Json::array();
  for (const QuillbitDictionary& entry : DictionaryManager::dictionaryList)
    list.push_back({{"t", static_cast<int>(entry.type)}, {"i", entry.Index}, {"show", entry.IsConfirm ? 1 : 0}});
  // The default dump is enough here because the entries hold only numbers, so there is no text
  // that could be invalid.
  return Json{{"list", std::move(list)}}.dump();
}

// Runs the direct writer alone, so that its text can be compared with the dump of JSONData, which
// builds the same data as a tree.
std::string MissionAsText(const VolatilityMission& mission) {
  engine::JsonWriter w;
  mission.WriteJSON(w);
  return w.Take();
}

TEST_F(SaveLoadTest, PetDictionaryAndMissionTextsAreByteForByteTheTreeDumps) {
  NewPlayer();
  // A fresh player: no pets, nothing in the dictionary, the missions' defaults.
  EXPECT_EQ(PetManager::GetData(), PetsAsTree());
  EXPECT_EQ(DictionaryManager::GetData(), DictionaryAsTree());
  EXPECT_EQ(MissionAsText(UserManager::user->volatilityMission), UserManager::user->volatilityMission.JSONData().dump());

  // Supplies the large lists: at least 40 pets, so the nine names below each find one, and at
  // least two weekly missions for the index used further down.
  bench::MakeLateGameProfile();
  ASSERT_GE(PetManager::Pets.size(), 40u);
  ASSERT_FALSE(DictionaryManager::dictionaryList.empty());
  // Names typed outside the game: quotes, control bytes, non-ASCII, and bytes that are not UTF-8
  // (a cut-off sequence, an overlong form, a lone continuation byte, an encoded surrogate).
  const std::vector<std::string> names = {"Mo\"chi\\", "tab\tnew\nline\x01\x1f", "\xeb\xaa\xa8\xec\xb9\x98",
                                          "cut\xe2\x82", "over\xc0\xaflong", "\x80lone", "sur\xed\xa0\x80gate",
                                          "end\xf0\x9f\x98", "\xf4\x90\x80\x80past"};
  // The direct writer has to escape and replace byte for byte as the library does, including how
  // many replacement characters a broken sequence yields. The last name encodes a value above
  // U+10FFFF, which UTF-8 does not allow.
  for (std::size_t i = 0; i < names.size(); ++i) PetManager::Pets[i]->CustomName = names[i];
  // Covers a pet with an empty skin list among pets from the full profile.
  PetManager::Pets[0]->skins.clear();
  EXPECT_EQ(PetManager::GetData(), PetsAsTree());
  EXPECT_EQ(DictionaryManager::GetData(), DictionaryAsTree());
  VolatilityMission& mission = UserManager::user->volatilityMission;
  mission.IsReceiveWeeklyMissionCompleteReward = true;
  mission.WeeklyMissions[1].count = 1234567;
  EXPECT_EQ(MissionAsText(mission), mission.JSONData().dump());
}

// No load has run, so there is no user. The profile, stage and skin keys must stay absent, because
// an empty text stored there would replace a real save.
TEST_F(SaveLoadTest, GetDataWithoutAProfileStoresNothing) {
  EXPECT_EQ(UserManager::GetData(UserDataSavingType::User), "");
  EXPECT_EQ(UserManager::GetData(UserDataSavingType::Stage), "");
  UserManager::Save(false);
  EXPECT_FALSE(engine::Prefs::HasKey("User1") || engine::Prefs::HasKey("User4") || engine::Prefs::HasKey("User5"));
  // Pets and dictionary live in their own managers and not in the user, so they are still written,
  // as empty lists.
  EXPECT_EQ(engine::CheckedPrefs::GetString("User2"), R"({"list":[]})");
  EXPECT_EQ(engine::CheckedPrefs::GetString("User3"), R"({"list":[]})");
}

TEST_F(SaveLoadTest, SaveWritesAllFiveKeysThroughTheWrapper) {
  User& user = NewPlayer();
  // There is no explicit Save in this test: the calls so far must already have stored the five
  // keys checked below.
  user.AddFurnitureSkin(FurnitureSkinItemType::c1_toy, 1);
  for (const char* key : {"User1", "User2", "User3", "User4", "User5"}) {
    EXPECT_TRUE(engine::CheckedPrefs::TryGetString(key)) << key;
    // The wrapper keeps a companion entry next to the value, so finding it shows that the key was
    // not written with plain Prefs.
    EXPECT_TRUE(engine::Prefs::HasKey(std::string(key) + "_encryption_check")) << key;
  }
  EXPECT_EQ(engine::CheckedPrefs::GetString("User4"), R"({"list":[{"i":0,"si":0}]})");
  // Type 8 is c1_toy, and a skin that was just added is stored as not equipped.
  EXPECT_EQ(engine::CheckedPrefs::GetString("User5"), R"({"list":[{"t":8,"i":1,"e":0}]})");
}

TEST_F(SaveLoadTest, TheWipeRunsOnceForMajorVersionTwoAndLater) {
  engine::Prefs::SetString("BGM", "1");
  // Major version 1 is below the limit, so nothing is wiped and no guard is written. The wipe
  // therefore stays due for a later version.
  engine::Application::version = "1.9.0";
  UserManager::ResetToTheEarlyAccessDatas();
  EXPECT_TRUE(engine::Prefs::HasKey("BGM"));
  EXPECT_FALSE(engine::Prefs::HasKey("ResetToTheEarlyAccessData"));

  engine::Application::version = "3.8.1";
  UserManager::ResetToTheEarlyAccessDatas();
  EXPECT_FALSE(engine::Prefs::HasKey("BGM"));
  // The guard has to be written after the wipe, since the wipe clears the settings and would take
  // the guard with it.
  EXPECT_EQ(engine::CheckedPrefs::GetInt("ResetToTheEarlyAccessData"), 1);

  NewPlayer().AddCashCurrency(10, false);
  engine::Prefs::SetString("BGM", "1");
  // The guard is now 1, so this call must leave both the setting and the new profile alone.
  UserManager::ResetToTheEarlyAccessDatas();
  EXPECT_TRUE(engine::Prefs::HasKey("BGM"));
  EXPECT_TRUE(engine::Prefs::HasKey("User1"));
}

TEST_F(SaveLoadTest, ADamagedWipeGuardBesideAValidProfileIsRewritten) {
  engine::Application::version = "3.8.1";
  UserManager::ResetToTheEarlyAccessDatas();
  NewPlayer().AddCashCurrency(10, false);
  // Adding 1 modulo 5 always gives a different number from 0 to 4, for example 4 becomes 0, so the
  // guard no longer passes its check while its key is still present.
  engine::Prefs::SetInt("ResetToTheEarlyAccessData_used_key", (engine::Prefs::GetInt("ResetToTheEarlyAccessData_used_key") + 1) % 5);
  // An unreadable guard could be taken for a wipe that never ran. The valid User1 beside it shows
  // that it did, so the profile stays and the guard is written again as 1.
  UserManager::ResetToTheEarlyAccessDatas();
  EXPECT_TRUE(engine::CheckedPrefs::TryGetString("User1"));
  EXPECT_EQ(engine::CheckedPrefs::GetInt("ResetToTheEarlyAccessData"), 1);
  EXPECT_TRUE(harness_.Logged("wipe guard"));
}

// Quest rows on a private resource root for the story repair.
class StoryRepairTest : public ProfileTest {
 protected:
  StoryRepairTest() {
    // The folders must exist first, because opening an output file does not create them. The base
    // fixture is built before this, so the root set here replaces the one used until then.
    std::filesystem::create_directories(folder_.Path() / "TextAssets/QuestData");
    engine::Resources::SetRoot(folder_.Path());
  }
  // This body runs before folder_ is destroyed, so the resource root is moved back while the
  // temporary folder still exists.
  ~StoryRepairTest() override { engine::Resources::SetRoot(QUILLBIT_RESOURCES_DIR); }
  // Quest `index` with its star cost and the quest numbers (1-based) it opens.
  void Quest(int index, int cost, std::vector<int> next) {
    // Files are named by quest number, which is the index plus 1. Quest(1, 1, {3, 4}) writes file
    // "2" holding Title|2|1|icon|3|4|-1|-1|0|0|script.
    std::ofstream out(folder_.Path() / "TextAssets/QuestData" / std::to_string(index + 1));
    out << "Title|" << index + 1 << "|" << cost << "|icon";
    // The row has four slots for following quests, and unused ones hold -1. Entries past the
    // fourth in `next` are not written.
    for (std::size_t i = 0; i < 4; ++i) out << "|" << (i < next.size() ? next[i] : -1);
    out << "|0|0|script\n";
  }
  testing_support::TempFolder folder_;
};

TEST_F(StoryRepairTest, MissingStarsAreAddedAndTheNextQuestsCleared) {
  // Makes a chain in which each quest costs 1 star and opens the one after it. The last, index 4,
  // opens number 6, which is index 5.
  for (int i = 0; i < 5; ++i) Quest(i, 1, {i + 2});
  User& user = NewPlayer();
  user.PlayedStageInfo.clear();
  for (int i = 0; i < 10; ++i) user.PlayedStageInfo.emplace_back(i, 3);
  user.storyCurrency = 2;
  // Quest 4 is listed twice but must be charged once, so the stars spent are 5 and not 6.
  user.ClearedQuestList = {0, 1, 2, 3, 4, 4};
  user.NextQuestIndexes = {5};
  user.DoingQuestIndexes = {6};
  user.JustBeforeClearQuestIndex = 4;
  UserManager::CheckStoryIntegrity();
  // s = 9, spent = 5: 9 - 2 = 7 > 5, so 2 stars come back.
  EXPECT_EQ(user.storyCurrency, 4);
  // The repeat is gone. The 4 stars now held plus the 5 spent add up to the 9 earned.
  EXPECT_EQ(user.ClearedQuestList, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(user.NextQuestIndexes.empty());
  EXPECT_EQ(user.JustBeforeClearQuestIndex, -1);
  // The quest in progress is left alone; only the waiting quest and the just-cleared mark are
  // reset.
  EXPECT_EQ(user.DoingQuestIndexes, std::vector<int>{6});
  // Looks at the stored text to show that the repair was saved and not only made in memory.
  EXPECT_NE(engine::Prefs::GetString("User1").find("\"ui_nextQuest\":\"\""), std::string::npos);
}

TEST_F(StoryRepairTest, AProfileWithNoQuestToDoIsGivenTheNextOnes) {
  Quest(0, 1, {2});
  Quest(1, 1, {3, 4});
  User& user = NewPlayer();
  // The order is reversed on purpose: the last entry, quest 0, opens only quest 1, which is
  // already cleared. The new quests have to come from quest 1, whose numbers 3 and 4 are indexes 2
  // and 3.
  user.ClearedQuestList = {1, 0};
  user.storyCurrency = 5;
  UserManager::CheckStoryIntegrity();
  EXPECT_EQ(user.DoingQuestIndexes, (std::vector<int>{2, 3}));
  EXPECT_EQ(user.storyCurrency, 5);
  EXPECT_TRUE(engine::Prefs::HasKey("User1"));

  // With an automatic quest waiting nothing is added and nothing saved.
  engine::Prefs::DeleteAll();
  user.DoingQuestIndexes.clear();
  user.autoStartQuest = AutoStartedQuest(2, Start(), 60);
  UserManager::CheckStoryIntegrity();
  EXPECT_TRUE(user.DoingQuestIndexes.empty());
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

TEST_F(StoryRepairTest, AQuestIsPlayableWhenTheStarsCoverOneWithACost) {
  Quest(0, 3, {});
  Quest(1, 0, {});
  Quest(2, 5, {});
  User& user = NewPlayer();
  user.storyCurrency = 4;
  // With 4 stars, quest 1 is free and so does not count, and quest 2 costs 5, which is too much.
  user.DoingQuestIndexes = {1, 2};
  EXPECT_FALSE(UserCV::VaildToPlayQuest(user));  // a free quest does not count
  // Quest 0 costs 3, which 4 stars cover, so the waiting list is looked at as well as the quests
  // in progress.
  user.NextQuestIndexes = {0};
  EXPECT_TRUE(UserCV::VaildToPlayQuest(user));
  user.NextQuestIndexes = {7};  // no such quest
  EXPECT_FALSE(UserCV::VaildToPlayQuest(user));
  // Quest 2 costs exactly 5, so having just enough stars counts. The unknown quest 7 still in the
  // other list does not get in the way.
  user.storyCurrency = 5;
  EXPECT_TRUE(UserCV::VaildToPlayQuest(user));
}

}  // namespace
}  // namespace profile_test
