/*
 * Checks how tycoon boosters and shop products change a user's counters, what they log and when
 * they save. The fixture readies analytics before a test body runs, so logged lines can be
 * compared exactly and in order. With a profile, a product's completion callback waits until the
 * reveal is tapped away, so tests look at the state before and after CloseReveal. Saving is
 * observed through the stored text or the presence of the User1 key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "pets/Effect_CreatePet.h"
#include "profile/Effect_GetReward.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsManager.h"
#include "tests/support/AnalyticsLines.h"
#include "shop/InAppItemCV.h"
#include "shop/TreatDispenserTimer.h"
#include "backend/BackendManager.h"
#include "tests/profile/HubFixture.h"
#include "tycoon/TycoonGameManager.h"

namespace profile_test {
namespace {

using Sent = std::vector<std::string>;

// Taps the package reveal open and closed; false when none is up.
bool CloseReveal() {
  auto* reveal = engine::FindObjectOfType<Effect_GetReward>();
  if (!reveal) return false;
  // The completion callback runs within these touches, so callers can check its effects as soon as
  // this returns.
  reveal->Touch();
  reveal->Touch();
  return true;
}

class ItemsTest : public HubTest {
 protected:
  // A member initializer runs before the test body, so analytics is ready before the first call
  // that could log.
  AnalyticsManager* analytics = test::ReadyAnalytics(Make<AnalyticsManager>("Analytics"));
};

TEST_F(ItemsTest, AddTycoonItemCountsLogsAndSaves) {
  User& user = NewPlayer();
  UserManager::AddTycoonItem(TycoonItemType::AddTime, "buy", "purchase_booster", 3);
  EXPECT_EQ(user.item_AddTime_count, 3);
  EXPECT_EQ(test::AnalyticsLines(), Sent{"Resource source AddTime 3 buy purchase_booster"});
  EXPECT_NE(Stored().find("\"item_plusTime\":3"), std::string::npos) << Stored();

  // A count of 0 logs nothing but still saves; a negative count lowers the counter silently.
  engine::Prefs::DeleteKey("User1");
  UserManager::AddTycoonItem(TycoonItemType::AddTime, "buy", "purchase_booster", 0);
  // The key was deleted just before, so only this call's save can have brought it back.
  EXPECT_TRUE(engine::Prefs::HasKey("User1"));
  UserManager::AddTycoonItem(TycoonItemType::AddTime, "reward", "tutorial", -2);
  // 3 + 0 - 2 leaves 1, while the log still holds just the line of the first add.
  EXPECT_EQ(user.item_AddTime_count, 1);
  EXPECT_EQ(test::AnalyticsLines().size(), 1u);

  // A value outside the seven boosters has no counter.
  UserManager::AddTycoonItem(static_cast<TycoonItemType>(7), "buy", "x", 5);
  EXPECT_EQ(UserManager::GetTycoonItemCount(static_cast<TycoonItemType>(7)), 0);
}

TEST_F(ItemsTest, EveryBoosterHasItsCounterAndNames) {
  // The expected names are spelled out because they do not follow from the enumerator:
  // DoubleUpgradeCurrency logs as DoubleCoins, and its resource name is DoubleCoin.
  struct Case {
    TycoonItemType type;
    int User::*counter;
    const char* resource;
    const char* id;
    const char* spend;
  };
  const Case cases[] = {
      {TycoonItemType::NotBreak, &User::item_NotBreak_count, "PreventItemDestroy", "Protection", "spend_item_protection"},
      {TycoonItemType::DoubleUpgradeCurrency, &User::item_DoubleUpgradeCurrency_count, "DoubleCoin", "DoubleCoins",
       "spend_item_doublecoins"},
      {TycoonItemType::ImmediatelyCreate, &User::item_ImmediatelyCreate_count, "InstantComplete", "InstantComplete",
       "spend_item_instantcomplete"},
      {TycoonItemType::AddCustomer, &User::item_AddCustomer_count, "AddPets", "AddPet", "spend_item_addpet"},
      {TycoonItemType::AddTime, &User::item_AddTime_count, "AddTime", "AddTime", "spend_item_addtime"},
      {TycoonItemType::CureAll, &User::item_CureAll_count, "SpecialTreats", "SpecialTreats", "spend_item_specialtreats"},
      {TycoonItemType::CureOne, &User::item_CureOne_count, "Treats", "Treats", "spend_item_treats"},
  };
  User& user = NewPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    // Drops the lines of the previous booster, so the exact comparison below sees just this use.
    test::ClearAnalytics();
    user.*c.counter = 2;
    EXPECT_EQ(UserManager::GetTycoonItemCount(c.type), 2);
    UserManager::UseTycoonItem(c.type);
    EXPECT_EQ(user.*c.counter, 1);
    EXPECT_EQ(test::AnalyticsLines(), (Sent{std::string("LogEvent spend_item item_name=") + c.id, std::string("LogEvent ") + c.spend}));
  }
}

TEST_F(ItemsTest, UseTycoonItemInAGameSendsTheLevelCodeAndCountsTheMission) {
  User& user = NewPlayer();
  // While a TycoonGameManager exists, a use logs a design and a resource line after the two
  // events.
  auto* game = Make<TycoonGameManager>("Game");
  game->StageIndex = 11;
  game->StageSubIndex = 0;
  user.item_NotBreak_count = 1;
  UserManager::UseTycoonItem(TycoonItemType::NotBreak);
  // Both indexes count from 0 and the level code from 1: 11 and 0 become 0012-1.
  EXPECT_EQ(test::AnalyticsLines(), (Sent{"LogEvent spend_item item_name=Protection", "LogEvent spend_item_protection",
                                   "Design UseBooster:PreventItemDestroy:A0012-1",
                                   "Resource sink PreventItemDestroy 1 use in_progress"}));
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::UseItem), 1);

  // 238 and 2 become 0239-3, and the letter changes from A to C. at(2) picks the design line, the
  // third one logged.
  game->StageIndex = 238;
  game->StageSubIndex = 2;
  user.item_NotBreak_count = 1;
  test::ClearAnalytics();
  UserManager::UseTycoonItem(TycoonItemType::NotBreak);
  EXPECT_EQ(test::AnalyticsLines().at(2), "Design UseBooster:PreventItemDestroy:C0239-3");
}

TEST_F(ItemsTest, UseTycoonItemDoesNothingWhenEmptyOrInBonusMode) {
  User& user = NewPlayer();
  // Nothing is in stock, so the counter has to stay at 0 and not reach -1.
  UserManager::UseTycoonItem(TycoonItemType::AddTime);
  EXPECT_EQ(user.item_AddTime_count, 0);

  user.item_AddTime_count = 1;
  // Bonus mode blocks the use although one is in stock. Neither attempt may log, count for the
  // mission or save.
  StaticSetting::IsEnterBonusMode = true;
  UserManager::UseTycoonItem(TycoonItemType::AddTime);
  EXPECT_EQ(user.item_AddTime_count, 1);
  EXPECT_TRUE(test::AnalyticsLines().empty());
  EXPECT_EQ(UserManager::GetDailyMissionValue(DailyMissionType::UseItem), 0);
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

TEST_F(ItemsTest, UsingATreatRestartsTheDispenserOnlyBelowItsCapacity) {
  User& user = NewPlayer();
  Make<TreatDispenserTimer>("Dispenser");
  // A time well in the past shows whether a use rewrote the charging time. Comparing with now
  // works only while the clock stands still between the call and the check.
  const engine::DateTime before = BackendManager::DateTimeNow().AddSeconds(-1000);
  user.dispenserLevel = 0;  // capacity 5
  user.dispenserTreatCount = 3;
  user.item_CureOne_count = 2;
  user.treatDispenserLastChargingTime = before;
  UserManager::UseTycoonItem(TycoonItemType::CureOne);  // 3 + 1 < 5
  EXPECT_EQ(user.treatDispenserLastChargingTime, BackendManager::DateTimeNow());

  // Reaching the capacity exactly already counts as full, so the old charging time stays.
  user.dispenserTreatCount = 4;
  user.item_CureOne_count = 2;
  user.treatDispenserLastChargingTime = before;
  UserManager::UseTycoonItem(TycoonItemType::CureOne);  // 4 + 1 = 5
  EXPECT_EQ(user.treatDispenserLastChargingTime, before);
}

// One product and what a new user must hold after buying it. items is the count expected of each
// of four boosters; special1 and special2 are the expected purchase counters of the two special
// packages.
struct Product {
  InAppItemType type;
  int index;
  int cash, candy, items;
  int special1, special2;
};

class InAppItemTest : public ItemsTest, public ::testing::WithParamInterface<Product> {};

TEST_P(InAppItemTest, GrantsTheProductsContents) {
  const Product p = GetParam();
  User& user = NewPlayer();
  bool completed = false;
  UserManager::AddInAppItem(p.type, p.index, [&] { completed = true; });
  // The callback is still pending here; closing the reveal is what releases it.
  EXPECT_FALSE(completed);
  EXPECT_TRUE(CloseReveal());
  EXPECT_TRUE(completed);
  EXPECT_EQ(user.cashCurrency, p.cash);
  EXPECT_EQ(user.decorationCurrency, p.candy);
  for (int count : {user.item_NotBreak_count, user.item_ImmediatelyCreate_count, user.item_DoubleUpgradeCurrency_count,
                    user.item_CureAll_count})
    EXPECT_EQ(count, p.items);
  // Checked apart from the other four because no product in the table grants this booster.
  EXPECT_EQ(user.item_AddTime_count, 0);
  EXPECT_EQ(user.PurchasedToSpecial1, p.special1);
  EXPECT_EQ(user.PurchasedToSpecial2, p.special2);
}

// Jewel and candy packs 0 and 1 share their indexes with the two special packages but are not them.
INSTANTIATE_TEST_SUITE_P(Products, InAppItemTest,
                         ::testing::Values(Product{InAppItemType::Package, 0, 400, 0, 1, 1, 0},
                                           Product{InAppItemType::Package, 1, 300, 0, 1, 0, 1},
                                           Product{InAppItemType::Package, 3, 10000, 0, 6, 0, 0},
                                           Product{InAppItemType::Package, 4, 100, 200, 0, 0, 0},
                                           Product{InAppItemType::Cash, 0, 100, 0, 0, 0, 0},
                                           Product{InAppItemType::Cash, 1, 525, 0, 0, 0, 0},
                                           Product{InAppItemType::Candy, 0, 0, 100, 0, 0, 0},
                                           Product{InAppItemType::Candy, 1, 0, 525, 0, 0, 0},
                                           Product{InAppItemType::Candy, 4, 0, 12500, 0, 0, 0}));

TEST_F(ItemsTest, APackageRefreshesTheBarOnlyWhenItsRevealCloses) {
  User& user = NewPlayer();
  std::vector<std::string> order;
  user.OnUpdateCashCurrency.Add([&](int value) { order.push_back("cash " + std::to_string(value)); });
  UserManager::AddInAppItem(InAppItemType::Package, 2, [&] { order.push_back("complete"); });
  // Nothing is announced while the reveal is up. On closing, listeners hear the new balance first
  // and the completion callback runs second.
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(CloseReveal());
  EXPECT_EQ(order, (std::vector<std::string>{"cash 1000", "complete"}));
  EXPECT_EQ(test::AnalyticsLines().back(), "Resource source jewel 1000 purchase Package_2");
}

TEST_F(ItemsTest, APetBundleWithoutItsRevealStillCompletes) {
  User& user = NewPlayer();
  // A builder that returns nullptr plays a pet effect that cannot be created. The real one is
  // registered again right after the grant.
  engine::Resources::RegisterTemplate(Effect_CreatePet::TemplatePath, [] { return static_cast<engine::GameObject*>(nullptr); });
  bool completed = false;
  UserManager::AddInAppItem(InAppItemType::Package, 6, [&] { completed = true; });
  engine::Resources::RegisterTemplate(Effect_CreatePet::TemplatePath, Effect_CreatePet::Build);
  EXPECT_TRUE(CloseReveal());
  EXPECT_TRUE(completed);
  EXPECT_EQ(user.decorationCurrency, 5000);
  // The pet is granted although its effect was not built, along with the 5000 candy.
  EXPECT_EQ(PetManager::Pets.back()->Index, 15);
}

TEST_F(ItemsTest, WithoutAProfileBoostersReadThreeAndNothingChanges) {
  // Without a user the count reads 3, not 0, so this answer does not prove that anything is owned.
  EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::NotBreak), 3);
  EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::CureOne), 3);
  UserManager::AddTycoonItem(TycoonItemType::NotBreak, "buy", "purchase_booster", 3);
  UserManager::UseTycoonItem(TycoonItemType::NotBreak);
  bool completed = false;
  UserManager::AddInAppItem(InAppItemType::Package, 5, [&] { completed = true; });
  // Completion comes inside the call, with no CloseReveal, although nothing was granted. A caller
  // cannot take it as proof of a grant.
  EXPECT_TRUE(completed);
  EXPECT_TRUE(test::AnalyticsLines().empty());
  EXPECT_TRUE(PetManager::Pets.empty());
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

}  // namespace
}  // namespace profile_test
