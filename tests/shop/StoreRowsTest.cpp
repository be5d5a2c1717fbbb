// The store's slots: the free video slots' wait and countdown, package rows and quantity labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/DeviceClock.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/Popup_Message.h"
#include "shop/Popup_ReceiveReward.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shop/InAppItemCV.h"
#include "shop/StoreCurrencyCounter.h"
#include "shop/StoreFreeVideoItem.h"
#include "shop/StorePackageItem.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

// Opens the store popup over a stepped game and compares what its slots show with expected values.
// A test writes the end of a wait into the StoreFreeCash preference, opens the store, and finds a
// slot by its object name. The slot reads that date when it is shown or refreshed, so the
// preference must be written first. Between those reads a routine counts the seconds in game time,
// while the date itself is compared with the device clock; tests move the two separately.
// ShopVideoStore adds the rewarded video, whose answers reach the slot through Deliver.
class ShopStoreRows : public StoreFixture {
 protected:
  // The back button's material carries the grey: 1 while the slot waits, 0 once it is open.
  static float Grey(const StoreFreeVideoItem* slot) { return slot->Ps_BtnBack->material().GetFloat("_EffectAmount"); }
  template <typename T>
  static T* Slot(Popup_Store* store, const std::string& name) {
    // The first slot with the name decides. If it is of another type than T, the cast gives null
    // and the search ends there.
    for (StoreItemUIEffectController* slot : store->AllSlots())
      if (slot->gameObject()->name() == name) return dynamic_cast<T*>(slot);
    return nullptr;
  }
};

TEST_F(ShopStoreRows, AFreeVideoSlotOpensWhenItsWaitEnds) {
  struct Case {
    const char* name;
    double waitEnd;  // seconds from now
    // The grey amount and the alert dot are expected to follow this flag too; only the caption can
    // differ.
    bool openAtOnce;
    bool captionShown;
    const char* timer;
  };
  // A wait of 10,800 s is three hours and reads "03:00" as hours and minutes. An open slot has an
  // empty timer text.
  const Case cases[] = {
      {"waited out", -10, true, true, ""},
      {"ends exactly now", 0, true, true, ""},
      {"three hours to go", 10800, false, false, "03:00"},
      // Greyed by the fraction, but there is no whole second to count: it opens at once (last, as
      // it moves the clock off the whole second).
      {"ends within the second", 0.4, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Game steps do not move this clock, so "ends exactly now" is still exact when the slot reads
    // the date.
    const engine::DateTime now = BackendManager::DateTimeNow();
    engine::Prefs::SetString("StoreFreeCash", now.AddSeconds(c.waitEnd).ToString("yyyyMMddHHmmss"));
    // The stored date has whole seconds; the fraction is the clock's.
    if (c.waitEnd > 0 && c.waitEnd < 1) {
      engine::Prefs::SetString("StoreFreeCash", now.AddSeconds(1).ToString("yyyyMMddHHmmss"));
      // One stored second less 0.6 s leaves the 0.4 s of the case. Writing now plus 0.4 s would
      // lose the fraction in the format and test a wait already over.
      engine::DeviceClock::Advance(0.6);
    }
    Popup_Store* store = Open();
    auto* slot = Slot<StoreFreeVideoItem>(store, "Slot_CashFreeVideo");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->IsOpen, c.openAtOnce);
    EXPECT_EQ(Grey(slot), c.openAtOnce ? 0.0f : 1.0f);
    EXPECT_EQ(slot->Go_Alert->activeSelf(), c.openAtOnce);
    EXPECT_EQ(slot->ShowVideoText->activeSelf(), c.captionShown);
    EXPECT_EQ(slot->Text_Timer->text(), c.timer);
    // Exit and one step remove the store, so the next case gets a slot that reads the newly stored
    // date.
    store->Exit();
    game.Step();
  }
}

// Takes one slot through a tick, a time off the page, and a full count to zero.
TEST_F(ShopStoreRows, TheCountdownRunsOnlyWhileTheSlotIsShown) {
  const engine::DateTime now = BackendManager::DateTimeNow();
  engine::Prefs::SetString("StoreFreeCash", now.AddSeconds(3).ToString("yyyyMMddHHmmss"));
  Popup_Store* store = Open();
  auto* slot = Slot<StoreFreeVideoItem>(store, "Slot_CashFreeVideo");
  // Three seconds read as minutes and seconds here, unlike the hours and minutes of the three-hour
  // wait.
  EXPECT_EQ(slot->Text_Timer->text(), "00:03");
  EXPECT_FALSE(store->Go_CashAlert->activeSelf());
  slot->ShowVideo();
  EXPECT_FALSE(slot->IsOpen) << "a closed slot ignores its tap";
  // A little over one second holds exactly one tick, which takes 00:03 to 00:02 although the
  // device clock has not moved.
  game.RunFor(1.05);
  EXPECT_EQ(slot->Text_Timer->text(), "00:02");

  // Off the page the routine stops; shown again it reads the wait afresh.
  store->MoreList();
  // A page change must settle first, since the store ignores its tab buttons while one runs.
  ASSERT_TRUE(Settle(store));
  store->OpenDecorationCurrency();
  ASSERT_TRUE(Settle(store));
  EXPECT_FALSE(slot->gameObject()->activeSelf());
  // Ten seconds pass the three-second end while the slot is hidden, so it can be open on its
  // return only by reading the date again.
  engine::DeviceClock::Advance(10);
  game.RunFor(0.1);
  store->OpenCashCurrency();
  ASSERT_TRUE(Settle(store));
  EXPECT_TRUE(slot->IsOpen);
  EXPECT_TRUE(slot->ShowVideoText->activeSelf());
  EXPECT_TRUE(slot->Go_Alert->activeSelf());

  // A full count opens the slot; its caption waits for the next refresh.
  engine::Prefs::SetString("StoreFreeCash", BackendManager::DateTimeNow().AddSeconds(2).ToString("yyyyMMddHHmmss"));
  slot->Refresh();
  EXPECT_FALSE(slot->IsOpen);
  game.RunFor(1.1);
  engine::DeviceClock::Advance(1.1);
  // Together the two runs of 1.1 s cover the two one-second ticks that this wait needs.
  game.RunFor(1.1);
  EXPECT_TRUE(slot->IsOpen);
  EXPECT_EQ(Grey(slot), 0.0f);
  EXPECT_TRUE(slot->Go_Alert->activeSelf());
  EXPECT_EQ(slot->Text_Timer->text(), "");
  EXPECT_FALSE(slot->ShowVideoText->activeSelf());
}

TEST_F(ShopStoreRows, PackageRowsShowTheirBoostersOrTheirPictureAndQuantities) {
  struct Case {
    StoreType page;
    const char* row;
    bool block;
    // Compared only where the block is shown, so the empty texts stand for no expectation.
    const char* boosters;
    bool picture;
    const char* quantity;
  };
  const Case cases[] = {
      {StoreType::Cash, "Row_Package1", true, "x1", false, "300"},
      {StoreType::Cash, "Row_Package3", true, "x6", false, "10,000"},
      {StoreType::Candy, "Row_Package4", false, "", false, "200"},  // bundle3 holds no boosters
      {StoreType::Candy, "Row_Package5", false, "", true, "1,000"},
  };
  Popup_Store* store = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The first case needs a refresh even on the jewel page, because the store opens on the short
    // list and Row_Package3 is not on it. Later cases on the same full page go on without one.
    if (store->MyType != c.page || store->CurrentListIsSimple) {
      store->Refresh(c.page, false, false);
      game.Step();  // the rows start
    }
    auto* row = Slot<StorePackageItem>(store, c.row);
    ASSERT_NE(row, nullptr);
    // Slot searches all slots, shown or not, so being on the page has to be checked apart.
    ASSERT_TRUE(row->gameObject()->activeInHierarchy());
    EXPECT_EQ(row->Text_Name->text(), Localization::Get("UI_InappPackageName" + std::to_string(row->product_index)));
    // A row may have no booster block, and then there is nothing to check; the picture below is
    // treated the same way.
    if (row->itemInfo.Go_Parent) {
      EXPECT_EQ(row->itemInfo.Go_Parent->activeSelf(), c.block);
      if (c.block) {
        EXPECT_EQ(row->itemInfo.Text_CureAllCount->text(), c.boosters);
      }
    }
    if (row->Go_SpecialPackageItem) {
      EXPECT_EQ(row->Go_SpecialPackageItem->activeSelf(), c.picture);
    }
    auto* counter = row->GetComponentInChildren<StoreCurrencyCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Text_RewardCount->text(), c.quantity);
    // The icon stands at the left edge of the centred text.
    const engine::Vec3 text = counter->Text_RewardCount->transform()->localPosition();
    // With the text at x 10 and 80 wide, the icon stands at 10 - 80 * 0.5 = -30.
    EXPECT_FLOAT_EQ(counter->Tf_TopIcon->localPosition().x, text.x - counter->Text_RewardCount->preferredWidth() * 0.5f);
  }
  auto* free = Slot<StoreFreeVideoItem>(store, "Slot_CandyFreeVideo");
  EXPECT_EQ(free->GetComponentInChildren<StoreCurrencyCounter>()->Text_RewardCount->text(), "10");
}

// The free jewel video end to end: the video from the ads stand-in, its notice taken by the back key.
class ShopVideoStore : public ShopStoreRows {
 protected:
  // Flush hands over what the video service holds, and the step lets the game act on it.
  void Deliver() {
    service.Flush();
    game.Step();
  }
  sdk::ads::RewardedVideoService& service = sdk::ads::RewardedVideoService::Get();
};

TEST_F(ShopVideoStore, TheFreeJewelVideoPaysTenThroughItsNoticeAndWaitsThreeHours) {
  Deliver();  // the first video loads
  Popup_Store* store = Open();
  auto* slot = Slot<StoreFreeVideoItem>(store, "Slot_CashFreeVideo");
  ASSERT_TRUE(slot->IsOpen);
  const int cash = UserManager::user->cashCurrency;
  // Cleared so that the jewel line found below can only come from this video.
  test::ClearAnalytics();

  slot->ShowVideo();
  EXPECT_FALSE(slot->IsOpen) << "one tap only";
  EXPECT_FALSE(slot->Go_Alert->activeSelf());
  Deliver();
  Deliver();
  auto* notice = engine::FindObjectOfType<Popup_ReceiveReward>();
  ASSERT_NE(notice, nullptr);
  EXPECT_FLOAT_EQ(notice->transform()->position().z, store->transform()->position().z - 30);
  EXPECT_EQ(notice->RewardCount, 10);
  EXPECT_EQ(UserManager::user->cashCurrency, cash) << "the jewels come with the notice";
  // The tab's dot is off at once and the slot counts its new wait down.
  EXPECT_FALSE(store->Go_CashAlert->activeSelf());
  // The clock has not moved since the reward, so the new end is exactly 10,800 s from now.
  EXPECT_EQ(InAppItemCV::GetFreeCashWaitEndDate(), BackendManager::DateTimeNow().AddSeconds(10800));
  EXPECT_EQ(slot->Text_Timer->text(), "03:00");
  EXPECT_EQ(Grey(slot), 1.0f);
  const std::vector<std::string> lines = test::AnalyticsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Resource source jewel 10 reward watchedAds"), lines.end());

  game.RunFor(0.7);  // the notice's opening
  // The notice is on top of the store, so it must take this key; its jewels are paid only as it
  // closes.
  game.PressBack();
  game.RunFor(0.5);
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 10);
  EXPECT_EQ(engine::FindObjectOfType<Popup_ReceiveReward>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<Popup_Store>(), nullptr) << "the back key closed the notice, not the store";
}

TEST_F(ShopVideoStore, OfflineTheTapPaysNothingAndTheSlotWaitsForItsNextRefresh) {
  Deliver();
  Popup_Store* store = Open();
  auto* slot = Slot<StoreFreeVideoItem>(store, "Slot_CashFreeVideo");
  // Set after the first delivery, so the refusal comes from the lost connection and not from a
  // video that never loaded.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  slot->ShowVideo();
  Deliver();
  EXPECT_NE(engine::FindObjectOfType<Popup_Message>(), nullptr) << "the video service's own notice";
  EXPECT_EQ(engine::FindObjectOfType<Popup_ReceiveReward>(), nullptr);
  // With no wait running the end date reads as now, so a restarted wait would show here as three
  // hours more.
  EXPECT_EQ(InAppItemCV::GetFreeCashWaitEndDate(), BackendManager::DateTimeNow()) << "the wait is not restarted";
  EXPECT_FALSE(slot->IsOpen);
  EXPECT_FALSE(slot->Go_Alert->activeSelf());
  // Shown again (a page change), it is open once more.
  store->MoreList();
  ASSERT_TRUE(Settle(store));
  EXPECT_TRUE(slot->IsOpen);
  EXPECT_TRUE(slot->Go_Alert->activeSelf());
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace
}  // namespace shop_test
