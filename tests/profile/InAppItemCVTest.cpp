/*
 * Checks the shop's product table, the contents of its pages, the time limits on its offers and
 * the reading of stored purchase data. The offer checks set the device clock by hand and compare
 * against date stamps kept in Prefs; some of these questions write a stamp when they answer yes,
 * so the order of calls within a test matters. The page tests depend on the profile and on the
 * pets owned, both of which are shared state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CheckedPrefs.h"
#include "engine/DeviceClock.h"
#include "engine/Prefs.h"
#include "pets/Pet.h"
#include "pets/PetManager.h"
#include "shell/Localization.h"
#include "shop/InAppItemCV.h"
#include "tests/profile/HubFixture.h"
#include "tests/support/GameHarness.h"

namespace profile_test {
namespace {

using InAppItemCVTest = HubTest;

TEST_F(InAppItemCVTest, ProductIdsAndContents) {
  EXPECT_EQ(InAppItemCV::GetID(InAppItemType::Package, 9), "vantrelle.quillbit.summer1");
  EXPECT_EQ(InAppItemCV::GetID(InAppItemType::Cash, 5), "");
  EXPECT_EQ(InAppItemCV::GetID(InAppItemType::None, 0), "");
  EXPECT_EQ(InAppItemCV::GetItemType("vantrelle.quillbit.candypack3"), InAppItemType::Candy);
  // Indexes start at 0, so pack 3 is index 2. An unknown id also gives 0, which is a real index,
  // so the type has to be looked at to tell them apart.
  EXPECT_EQ(InAppItemCV::GetItemIndex("vantrelle.quillbit.candypack3"), 2);
  // Ids are matched with case.
  EXPECT_EQ(InAppItemCV::GetItemType("vantrelle.quillbit.CandyPack3"), InAppItemType::None);
  EXPECT_EQ(InAppItemCV::GetItemIndex("other.app.candypack3"), 0);
  // Candy and cash packs of the same index hold the same amount.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(InAppItemCV::GetCandyValue(InAppItemType::Candy, i), InAppItemCV::GetCashValue(InAppItemType::Cash, i));
  EXPECT_EQ(InAppItemCV::GetCashValue(InAppItemType::Package, 5), 0);
  EXPECT_EQ(InAppItemCV::GetCandyValue(InAppItemType::Package, 3), 0);
  EXPECT_EQ(InAppItemCV::GetItemValue(InAppItemType::Package, 4), 0);
  EXPECT_EQ(InAppItemCV::GetItemValue(InAppItemType::Cash, 0), 0);
  EXPECT_EQ(InAppItemCV::GetIDOfProductCount(InAppItemType::Package), 10);
  EXPECT_EQ(InAppItemCV::DiscountString(30), "<size=500>30%</size>\nBonus");
}

TEST_F(InAppItemCVTest, NotificationOfferEveryThirdDayWhileNotificationsAreOff) {
  EXPECT_TRUE(InAppItemCV::IsCanOfferAlarm());  // never shown
  EXPECT_EQ(engine::Prefs::GetString("OfferAlarm"), "20260302");
  EXPECT_FALSE(InAppItemCV::IsCanOfferAlarm());
  // Nearly three days after the first offer, yet only two calendar days on, so the answer is still
  // no. One minute later the third day begins.
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 4, 23, 59, 0));
  EXPECT_FALSE(InAppItemCV::IsCanOfferAlarm());
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 5, 0, 0, 0));
  UserManager::SetReceiveAlarm(true);
  // The offer is due, but notifications are on. This refusal writes no stamp, or the next question
  // on the same day would fail too.
  EXPECT_FALSE(InAppItemCV::IsCanOfferAlarm());
  UserManager::SetReceiveAlarm(false);
  EXPECT_TRUE(InAppItemCV::IsCanOfferAlarm());
  EXPECT_EQ(engine::Prefs::GetString("OfferAlarm"), "20260305");
}

using Slots = std::vector<InAppItemListInfo>;
constexpr InAppItemType kCash = InAppItemType::Cash;
constexpr InAppItemType kCandy = InAppItemType::Candy;
constexpr InAppItemType kPackage = InAppItemType::Package;
// This entry closes both simple pages; the detail pages end without it.
constexpr InAppItemListInfo kMore{InAppItemType::None, 0};

// Replaces the whole shared list, so each call states exactly which pets are owned.
void OwnPets(std::initializer_list<int> kinds) {
  PetManager::Pets.clear();
  for (int kind : kinds) PetManager::Pets.push_back(std::make_shared<Pet>(kind, true, "PET" + std::to_string(kind)));
}

TEST_F(InAppItemCVTest, JewelPagesDropTheStarterPackOnceBought) {
  NewPlayer();
  EXPECT_EQ(InAppItemCV::Simple_Cash_List(),
            (Slots{{kPackage, 1}, {kCash, -1}, {kCash, 2}, {kCash, 0}, {kCash, 3}, {kCash, 1}, kMore}));
  EXPECT_EQ(InAppItemCV::Detail_Cash_List(), (Slots{{kPackage, 1}, {kPackage, 2}, {kPackage, 3}, {kCash, -1}, {kCash, 2},
                                                    {kCash, 0}, {kCash, 3}, {kCash, 1}, {kCash, 4}}));
  // Once bought, package 1 leaves the detail page and package 2 takes its place at the front of
  // the simple page.
  UserManager::user->PurchasedToSpecial2 = 1;
  EXPECT_EQ(InAppItemCV::Simple_Cash_List().front(), (InAppItemListInfo{kPackage, 2}));
  EXPECT_EQ(InAppItemCV::Detail_Cash_List(), (Slots{{kPackage, 2}, {kPackage, 3}, {kCash, -1}, {kCash, 2}, {kCash, 0},
                                                    {kCash, 3}, {kCash, 1}, {kCash, 4}}));
  UserManager::user.reset();
  EXPECT_EQ(InAppItemCV::GetSimpleListToPackageIndex_CashShop(), 2) << "without a profile";
}

TEST_F(InAppItemCVTest, CandyPagesFollowThePetsOwned) {
  struct Case {
    std::initializer_list<int> pets;
    int featured;
    Slots detailPackages;
  };
  // Pet 2 removes package 5 and pet 15 removes package 6. The featured package is 5 while it is on
  // offer, then 6, and 4 when both pets are owned.
  const Case cases[] = {
      {{}, 5, {{kPackage, 4}, {kPackage, 5}, {kPackage, 6}}},
      {{2}, 6, {{kPackage, 4}, {kPackage, 6}}},
      {{15}, 5, {{kPackage, 4}, {kPackage, 5}}},
      {{2, 15}, 4, {{kPackage, 4}}},
  };
  for (const Case& c : cases) {
    OwnPets(c.pets);
    SCOPED_TRACE(PetManager::Pets.size());
    EXPECT_EQ(InAppItemCV::Simple_Candy_List(),
              (Slots{{kPackage, c.featured}, {kCandy, -1}, {kCandy, 2}, {kCandy, 0}, {kCandy, 3}, {kCandy, 1}, kMore}));
    Slots detail = c.detailPackages;
    for (InAppItemListInfo slot : Slots{{kCandy, -1}, {kCandy, 2}, {kCandy, 0}, {kCandy, 3}, {kCandy, 1}, {kCandy, 4}})
      detail.push_back(slot);
    EXPECT_EQ(InAppItemCV::Detail_Candy_List(), detail);
  }
  // The pet list is static and HubTest's Reset does not touch it.
  PetManager::Pets.clear();
}

// Each gate counts from its stamp cut to the day or the hour, and the default lets the first read
// through.
TEST_F(InAppItemCVTest, OfferGatesCountFractionalPeriodsFromTheirStamp) {
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 2, 23, 0, 0));
  EXPECT_TRUE(InAppItemCV::IsOpenValidSpecialPackageProduct());
  EXPECT_FALSE(InAppItemCV::IsOpenValidSpecialPackageProduct()) << "a true answer stamps today";
  // Only one hour after the first yes, but a new date, which is what the stamp holds.
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 3, 0, 0, 0));
  EXPECT_TRUE(InAppItemCV::IsOpenValidSpecialPackageProduct()) << "the day counts from midnight";

  engine::DeviceClock::Set(engine::DateTime(2026, 3, 3, 8, 30, 0));
  // Asked at 8:30, the stamp keeps just the hour, 08. Twelve hours therefore end at 20:00, and
  // 19:59 is still too early.
  EXPECT_TRUE(InAppItemCV::IsOpenValidStarPackage_12Hour());
  EXPECT_EQ(engine::Prefs::GetString("DailyShowStoryPackage"), "2026030308");
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 3, 19, 59, 0));
  EXPECT_FALSE(InAppItemCV::IsOpenValidStarPackage_12Hour());
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 3, 20, 0, 0));
  EXPECT_TRUE(InAppItemCV::IsOpenValidStarPackage_12Hour()) << "twelve hours from the stamped hour's start";

  EXPECT_TRUE(InAppItemCV::IsOpenValidPetActionCurrencyCharge_12Hour());
  EXPECT_FALSE(engine::Prefs::HasKey("PAEnergyCooltime")) << "reading stamps nothing";
  // Unlike the two offers above, this wait begins only when the caller sets it. Stamped at hour
  // 20, it is over at 8:00 the next day.
  InAppItemCV::SetPetActionCurrencyChargeTime();
  EXPECT_EQ(engine::Prefs::GetString("PAEnergyCooltime"), "2026030320");
  EXPECT_FALSE(InAppItemCV::IsOpenValidPetActionCurrencyCharge_12Hour());
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 4, 8, 0, 0));
  EXPECT_TRUE(InAppItemCV::IsOpenValidPetActionCurrencyCharge_12Hour());
}

TEST_F(InAppItemCVTest, SaleAndFreeVideoDates) {
  const engine::DateTime now = BackendManager::DateTimeNow();
  // The end date must lie strictly after now, so a missing date, which reads as now, shows no
  // popup. One second ahead is enough.
  EXPECT_FALSE(InAppItemCV::IsExposureSpecialPopup("special1_endDate")) << "missing is now";
  engine::Prefs::SetString("special1_endDate", now.AddSeconds(1).ToString("yyyyMMddHHmmss"));
  EXPECT_TRUE(InAppItemCV::IsExposureSpecialPopup("special1_endDate"));
  engine::Prefs::SetString("special1_endDate", now.ToString("yyyyMMddHHmmss"));
  EXPECT_FALSE(InAppItemCV::IsExposureSpecialPopup("special1_endDate"));

  EXPECT_EQ(InAppItemCV::GetFreeCashWaitEndDate(), now);
  InAppItemCV::SetFreeCandyWaitEndDate();
  // The wait is 10800 seconds, or three hours, from the call.
  EXPECT_EQ(InAppItemCV::GetFreeCandyWaitEndDate(), now.AddSeconds(10800));
  EXPECT_EQ(InAppItemCV::GetFreeCashWaitEndDate(), now) << "each currency waits on its own";
}

TEST_F(InAppItemCVTest, StarPackageCountFromPurchaseData) {
  struct Case {
    const char* data;
    int stars;
    bool logged;
  };
  // The count is the second comma-separated part of "s", so "a/b,12,c/d" gives 12. Broken JSON, a
  // missing or non-numeric part and a value that is not a string fall back to 5 and are logged.
  const Case cases[] = {
      {"", 5, false},
      {R"({"s":"a/b,12,c/d"})", 12, false},
      {R"({"s":"a/b,7"})", 7, false},
      {"not json", 5, true},
      {R"({"s":"a/b"})", 5, true},
      {R"({"s":"a/b,x"})", 5, true},
      {R"({"s":3})", 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // The cases share one log, so an earlier case's message would otherwise count for this one.
    harness_.ClearLogs();
    engine::CheckedPrefs::SetString("purchase_data", c.data);
    EXPECT_EQ(InAppItemCV::GetStoryCurrencyPackage_CurrencyCount(), c.stars);
    EXPECT_EQ(harness_.Logged("purchase_data"), c.logged);
  }
  EXPECT_EQ(InAppItemCV::PetActionCurrencyChargingPrice(), 30);
}

// The sign is replaced only at the very start; after the digits it stays as it is, and other
// currencies pass through unchanged.
TEST(LocalizedToPrice, OnlyALeadingWonSignBecomesW) {
  EXPECT_EQ(Localization::LocalizedToPrice("\u20A91,200"), "W1,200");
  EXPECT_EQ(Localization::LocalizedToPrice("\u20A9"), "W");
  EXPECT_EQ(Localization::LocalizedToPrice("US$0.99"), "US$0.99");
  EXPECT_EQ(Localization::LocalizedToPrice("1,200\u20A9"), "1,200\u20A9");
  EXPECT_EQ(Localization::LocalizedToPrice(""), "");
}

}  // namespace
}  // namespace profile_test
