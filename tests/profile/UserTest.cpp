/*
 * Checks the User object itself: the values of a new player, the currency methods, furniture skins
 * and the quest lists. Currency methods share one path: change the field, raise the update event
 * if asked to, save, then run the callback with the outcome. The tests make that order visible by
 * having listeners and callbacks append to one list while they look at the stored settings. Main
 * values are stored under User1 and furniture skins under User5, so deleting or looking up those
 * keys tells whether a call saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/profile/ProfileFixture.h"

namespace profile_test {
namespace {

class UserTest : public ProfileTest {
 protected:
  // The saved text of the main profile, for looking up single fields in it.
  static std::string Stored() { return engine::Prefs::GetString("User1"); }
};

TEST_F(UserTest, NewPlayerValues) {
  User& user = NewPlayer();
  EXPECT_EQ(user.upgradeCurrency, 100);
  EXPECT_EQ(user.cashCurrency, 0);
  EXPECT_EQ(user.gamePlayCurrency, 5);
  EXPECT_EQ(user.petActionCurrency, 4);
  ASSERT_EQ(user.PlayedStageInfo.size(), 1u);
  EXPECT_EQ(user.PlayedStageInfo[0], StageInfo(0, 0));
  EXPECT_EQ(user.JustBeforeClearQuestIndex, -1);
  EXPECT_EQ(user.gamePlayCurrencyLastChargingTime, Start());
  // Daily reward and roulette both start with a last use one day before Start().
  EXPECT_EQ(user.dailyRewardLastReceiveTime, Start().AddDays(-1));
  EXPECT_EQ(user.rouletteLastPlayedTime, Start().AddDays(-1));
  EXPECT_EQ(user.AdvertiseResetTime, engine::DateTime(2026, 3, 2));
  EXPECT_EQ(user.AdvertiseListIndex, 0);
  EXPECT_EQ(user.AdvertiseLevel, 0);
  EXPECT_TRUE(user.IsValidOpenAdvertiseListSystem());
  EXPECT_EQ(user.InfinityGPCurrencyStartDate, engine::DateTime(2025, 3, 2));
  EXPECT_FALSE(user.IsInfinityGameplayCurrency());
  EXPECT_EQ(user.liveOpsData, LiveOpsUserData());
  EXPECT_FALSE(user.autoStartQuest);
  EXPECT_EQ(user.volatilityMission, VolatilityMission());
  // Nothing reaches the stored settings before the first change.
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

TEST_F(UserTest, PlainCurrenciesAddSpendAndAnnounceInOrder) {
  User& user = NewPlayer();
  std::vector<std::string> order;
  user.OnUpdateUpgradeCurrency.Add([&](int value) {
    // Notes the new balance and whether a save already exists at the moment of the event. The
    // first event finds none, because its own save has yet to come; the second finds the one left
    // by the first call.
    order.push_back("event " + std::to_string(value) + " stored " +
                    std::to_string(engine::Prefs::HasKey("User1")));
  });
  user.AddUpgradeCurrency(50, true);
  EXPECT_EQ(user.upgradeCurrency, 150);
  EXPECT_NE(Stored().find("\"upgrade_C\":150"), std::string::npos);
  // The field is written before the event, the save after it, then the callback.
  user.UseUpgradeCurrency(150, [&](bool ok) {
    order.push_back(std::string("callback ") + (ok ? "true" : "false") + " saved " +
                    std::to_string(Stored().find("\"upgrade_C\":0") != std::string::npos));
  }, true);
  EXPECT_EQ(order, (std::vector<std::string>{"event 150 stored 0", "event 0 stored 1", "callback true saved 1"}));
  // Starts as true, so that false proves the callback ran for the refused spend too.
  bool result = true;
  user.UseUpgradeCurrency(1, [&](bool ok) { result = ok; }, true);
  EXPECT_FALSE(result);
  EXPECT_EQ(user.upgradeCurrency, 0);
  user.AddUpgradeCurrency(7, false);
  EXPECT_EQ(order.size(), 3u);  // no event without isUpdateUI
  // Announces the current balance without changing it, which makes up for the silent credit above.
  user.UpdateUpgradeCurrency();
  EXPECT_EQ(order.back(), "event 7 stored 1");
}

TEST_F(UserTest, CurrencyFamiliesAndTheirExceptions) {
  User& user = NewPlayer();
  int keyEvents = 0, candyEvents = 0;
  user.OnUpdateKeyCurrency.Add([&](int) { ++keyEvents; });
  user.OnUpdateDecorationCurrency.Add([&](int) { ++candyEvents; });
  user.AddKeyCurrency(3, false);
  bool ok = false;
  // 3 - 2 leaves one key. The listener attached above must stay at zero calls.
  user.UseKeyCurrency(2, [&](bool r) { ok = r; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(user.keyCurrency, 1);
  EXPECT_EQ(keyEvents, 0);  // the key spend never announces

  user.AddDecorationCurrency(40, false);
  const std::string before = Stored();
  // The first flag is the save and the second the announcement, so this spend raises its event
  // while the stored text still holds the older balance.
  user.UseDecorationCurrency(10, [&](bool r) { ok = r; }, false, true);
  EXPECT_TRUE(ok);
  EXPECT_EQ(user.decorationCurrency, 30);
  EXPECT_EQ(candyEvents, 1);
  EXPECT_EQ(Stored(), before);  // save false writes nothing

  user.AddCashCurrency(5, false);
  user.AddStoryCurrency(2, false);
  user.AddRankCurrency(-4, false);  // counts are used as they come
  EXPECT_EQ(user.rankCurrency, -4);
  // 100 upgrade currency would be enough, but 5 cash is short of 6. A joint spend takes both
  // amounts or neither.
  user.UseBothUpgradeCurrencyAndCashCurrency(100, 6, [&](bool r) { ok = r; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(user.upgradeCurrency, 100);
  EXPECT_EQ(user.cashCurrency, 5);
  std::vector<std::string> events;
  user.OnUpdateUpgradeCurrency.Add([&](int v) { events.push_back("gold " + std::to_string(v)); });
  user.OnUpdateCashCurrency.Add([&](int v) { events.push_back("jewels " + std::to_string(v)); });
  user.UseBothUpgradeCurrencyAndCashCurrency(100, 5, [&](bool r) { events.push_back(r ? "ok" : "no"); });
  // Both fields are announced, upgrade currency first, before the callback hears of the success.
  EXPECT_EQ(events, (std::vector<std::string>{"gold 0", "jewels 0", "ok"}));
}

TEST_F(UserTest, FurnitureSkins) {
  User& user = NewPlayer();
  user.AddFurnitureSkin(FurnitureSkinItemType::c1_toy, 1);
  user.AddFurnitureSkin(FurnitureSkinItemType::c1_toy, 2);
  user.AddFurnitureSkin(FurnitureSkinItemType::c2_sink, 2);
  // Removes the save made by the earlier additions, so that a save by the repeated one would show.
  engine::Prefs::DeleteKey("User5");
  user.AddFurnitureSkin(FurnitureSkinItemType::c1_toy, 2);  // owned: no save
  EXPECT_FALSE(engine::Prefs::HasKey("User5"));
  EXPECT_EQ(user.FurnitureSkins.size(), 3u);

  user.EquipFurnitureSkin(FurnitureSkinItemType::c1_toy, 2, true);
  // Entries keep the order in which they were added: toy 1, toy 2, sink 2. Equipping toy 2 leaves
  // the sink alone although it has the same index, since a skin is matched by type and index
  // together.
  EXPECT_FALSE(user.FurnitureSkins[0].equip);
  EXPECT_TRUE(user.FurnitureSkins[1].equip);
  EXPECT_FALSE(user.FurnitureSkins[2].equip);
  EXPECT_TRUE(engine::Prefs::HasKey("User5"));
  // No toy has index 9, so toy 2 loses its place and no toy is equipped.
  user.EquipFurnitureSkin(FurnitureSkinItemType::c1_toy, 9, false);
  EXPECT_FALSE(user.FurnitureSkins[0].equip || user.FurnitureSkins[1].equip);
}

TEST_F(UserTest, QuestListsDropRepeatsInPlace) {
  User& user = NewPlayer();
  user.NextQuestIndexes = {3, 5, 3, 5, 7};
  // The first of each repeated index stays where it was, so 3, 5, 3, 5, 7 becomes 3, 5, 7. The
  // getter cleans the member itself, not just the result it returns.
  EXPECT_EQ(user.GetNextQuestIndexes(), (std::vector<int>{3, 5, 7}));
  EXPECT_EQ(user.NextQuestIndexes, (std::vector<int>{3, 5, 7}));
  user.DoingQuestIndexes = {9, 1, 9, 2, 1};
  user.CheckDoingQuestIntegrity();
  // The order is kept and not sorted: 9 remains in front.
  EXPECT_EQ(user.DoingQuestIndexes, (std::vector<int>{9, 1, 2}));
  // Neither clean-up saves; the shorter lists reach the settings with some later save.
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

}  // namespace
}  // namespace profile_test
