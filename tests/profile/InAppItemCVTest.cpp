#include <gtest/gtest.h>

#include "shop/InAppItemCV.h"
#include "tests/profile/HubFixture.h"

namespace profile_test {
namespace {

using InAppItemCVTest = HubTest;

TEST_F(InAppItemCVTest, ProductIdsAndContents) {
  EXPECT_EQ(InAppItemCV::GetID(InAppItemType::Package, 9), "vantrelle.quillbit.summer1");
  EXPECT_EQ(InAppItemCV::GetID(InAppItemType::Cash, 5), "");
  EXPECT_EQ(InAppItemCV::GetID(InAppItemType::None, 0), "");
  EXPECT_EQ(InAppItemCV::GetItemType("vantrelle.quillbit.candypack3"), InAppItemType::Candy);
  EXPECT_EQ(InAppItemCV::GetItemIndex("vantrelle.quillbit.candypack3"), 2);
  EXPECT_EQ(InAppItemCV::GetItemType("vantrelle.quillbit.CandyPack3"), InAppItemType::None);
  EXPECT_EQ(InAppItemCV::GetItemIndex("other.app.candypack3"), 0);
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
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 4, 23, 59, 0));
  EXPECT_FALSE(InAppItemCV::IsCanOfferAlarm());
  engine::DeviceClock::Set(engine::DateTime(2026, 3, 5, 0, 0, 0));
  UserManager::SetReceiveAlarm(true);
  EXPECT_FALSE(InAppItemCV::IsCanOfferAlarm());
  UserManager::SetReceiveAlarm(false);
  EXPECT_TRUE(InAppItemCV::IsCanOfferAlarm());
  EXPECT_EQ(engine::Prefs::GetString("OfferAlarm"), "20260305");
}

}  // namespace
}  // namespace profile_test
