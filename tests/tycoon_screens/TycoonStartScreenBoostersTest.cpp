// The booster slots, the special treat button, the purchase and information popups and the store's
// booster rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/PackedSprite.h"
#include "shell/Popup_Message.h"
#include "shop/LiveOpsManager.h"
#include "shop/Popup_Store.h"
#include "shop/QuillbitEventManager.h"
#include "shop/StoreType.h"
#include "tycoon_screens/StorePackageInTycoonItemInfo.h"
#include "tycoon_screens/StoreTycoonItem.h"
#include "tycoon_screens/StoreTycoonItemInfo.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/tycoon_screens/StartScreenFixture.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon_screens/Popup_TycoonItemPurchase.h"
#include "tycoon_screens/TycoonItemSettingUI.h"

namespace {

using T = TycoonItemType;
using C = CurrencyType;

// Item2 stands for an ordinary slot in these tests; Item0, Item1 and the special treat supply the
// locked cases. Purchases are answered through the confirmation popup, so each test steps the game
// between Buy and Confirm.
class TycoonStartScreenBoosters : public StartScreenFixture {
 protected:
  // The stage number decides what is unlocked. At 10 the treat, Item0 and Item1 are still locked,
  // while 20 is past the treat's stage 19. The stage files are written before the screen opens on
  // that same stage.
  TycoonGameStart* OpenAt(int current) {
    Player(current);
    StageFiles(current, Stage());
    return Open(current);
  }
  // Reads through the pointer to the session flag itself. For ImmediatelyCreate that is
  // TycoonGameInformation::IsUseImmediatelyCreateItem, which the slot test also writes directly.
  static bool Flag(T type) { return *TycoonItemSettingUI::SessionFlag(type); }
  // The one state icon shown, or "" for none.
  static std::string Look(const TycoonItemSettingUI* slot) {
    // Equipped is tested first. The owned look carries the count text, so one string comparison
    // covers both the icon and the number, as in "owned 2".
    if (Shown(slot->Go_EquipIcon)) return "equipped";
    if (Shown(slot->Go_HaveItemIcon)) return "owned " + Text(slot->Text_ItemCount);
    if (Shown(slot->Go_NotenoughIcon)) return "none";
    return "";
  }
  // Searches the scene on each call, so null means that no purchase popup is open. Ask again after
  // a purchase or an exit instead of reusing an earlier pointer.
  Popup_TycoonItemPurchase* Purchase() const { return engine::FindObjectOfType<Popup_TycoonItemPurchase>(); }
};

// All rows run on the same slot, so each one first overwrites the owned count and the flag. The
// "owned" row goes: Set shows "owned 2" on plate 1, a touch equips it on plate 2 and raises the
// flag, and a second touch returns it to "owned 2" with the flag down.
TEST_F(TycoonStartScreenBoosters, SlotStatesUnderSetAndTouch) {
  struct Case {
    const char* name;
    bool open;
    int owned;
    bool equippedBefore;
    std::string afterSet;
    int plateAfterSet;
    // This and the two columns below are compared only in rows that get touched. The two open rows
    // with none owned skip the touch, so their values here are not checked.
    std::string afterTouch;
    bool flagAfterTouch;
    bool bubbleAfterTouch;
  };
  const std::vector<Case> cases = {
      {"locked", false, 2, false, "", 0, "", false, true},
      {"none owned", true, 0, false, "none", 1, "none", false, false},
      {"owned", true, 2, false, "owned 2", 1, "equipped", true, false},
      {"equipped goes back to owned", true, 2, true, "owned 2", 1, "equipped", true, false},
      // With none owned the flag is left as it was; the screen clears all three first.
      {"equipped, none owned now", true, 0, true, "none", 1, "none", true, false},
  };
  TycoonGameStart* start = OpenAt(10);
  ASSERT_NE(start, nullptr);
  TycoonItemSettingUI* slot = start->Item2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Count and flag have to be in place before Set, which picks the slot's look from the count
    // and clears the flag only when something is owned.
    UserManager::user->item_ImmediatelyCreate_count = c.owned;
    TycoonGameInformation::IsUseImmediatelyCreateItem = c.equippedBefore;
    slot->Set(c.open);
    EXPECT_FALSE(slot->IsUse);
    EXPECT_EQ(Look(slot), c.afterSet);
    EXPECT_EQ(slot->Ps_ItemBack->frameIndex(), c.plateAfterSet);
    EXPECT_EQ(slot->Ps_Item->material().GetFloat("_EffectAmount"), c.open ? 0.0f : 1.0f);
    EXPECT_EQ(Flag(T::ImmediatelyCreate), c.owned > 0 ? false : c.equippedBefore);
    // An open slot with none owned is left untouched here, because its touch opens the purchase
    // popup, which has a test of its own below.
    if (c.owned > 0 || !c.open) {
      slot->Touch();
      game().RunFor(0.3);
      EXPECT_EQ(Look(slot), c.afterTouch);
      EXPECT_EQ(Flag(T::ImmediatelyCreate), c.flagAfterTouch);
      EXPECT_EQ(slot->IsBlockInformationShown(), c.bubbleAfterTouch);
      if (c.open) {
        EXPECT_EQ(slot->Ps_ItemBack->frameIndex(), 2);
        slot->Touch();
        EXPECT_EQ(Look(slot), c.afterSet);
        EXPECT_FALSE(Flag(T::ImmediatelyCreate));
        EXPECT_EQ(UserManager::GetTycoonItemCount(T::ImmediatelyCreate), c.owned) << "equipping spends nothing";
      }
    }
    // A fresh Set and 0.3 s of running end the row, so that the bubble raised by the locked row is
    // gone before a later row expects none.
    slot->Set(c.open);
    game().RunFor(0.3);
  }
}

// At most one lock bubble is open at a time, across the slots and the treat. The touches go Item0,
// Item1, treat, Item0, Item0, and each wait of 0.3 s lets one bubble close and the other open
// before they are read.
TEST_F(TycoonStartScreenBoosters, LockBubblesCloseEachOtherAndNameTheirStages) {
  TycoonGameStart* start = OpenAt(10);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(Text(start->Item0->Text_BlockInfo), "Opens at stage 18");
  EXPECT_EQ(Text(start->Item1->Text_BlockInfo), "Opens at stage 12");
  EXPECT_EQ(Text(start->Text_SpecialTreatBlockInfo), "Opens at stage 19");

  start->Item0->Touch();
  game().RunFor(0.3);
  EXPECT_TRUE(start->Item0->IsBlockInformationShown());
  start->Item1->Touch();
  game().RunFor(0.3);
  EXPECT_FALSE(start->Item0->IsBlockInformationShown());
  EXPECT_TRUE(start->Item1->IsBlockInformationShown());
  start->SpecialTreatButton();
  game().RunFor(0.3);
  EXPECT_FALSE(start->Item1->IsBlockInformationShown());
  // The treat's bubble belongs to the start screen and not to a slot, so it is asked for through
  // TycoonLockBubble with its game object.
  EXPECT_TRUE(TycoonLockBubble::IsShown(start->Go_SpecialTreatBlockInfo));
  EXPECT_EQ(Purchase(), nullptr) << "a locked treat only shows its bubble";
  start->Item0->Touch();
  game().RunFor(0.3);
  EXPECT_FALSE(TycoonLockBubble::IsShown(start->Go_SpecialTreatBlockInfo));
  start->Item0->Touch();
  game().RunFor(0.3);
  EXPECT_FALSE(start->Item0->IsBlockInformationShown()) << "a second touch closes it";
  EXPECT_EQ(start->Ps_SpecialTreatIcon->material().GetFloat("_EffectAmount"), 1.0f);
}

TEST_F(TycoonStartScreenBoosters, BuyingFromAnEmptySlotOwnsWithoutEquipping) {
  TycoonGameStart* start = OpenAt(10);
  ASSERT_NE(start, nullptr);
  int starts = 0, ends = 0;
  // The first callback runs when the purchase popup opens, the second once a purchase has gone
  // through. Declining the confirmation leaves the second count at 0.
  start->Item2->Set(true, [&] { ++starts; }, [&] { ++ends; });
  start->Item2->Touch();
  game().Step();
  Popup_TycoonItemPurchase* popup = Purchase();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(starts, 1);
  // Both depths follow the slot: for a slot at z -100 the popup would sit at -150 and the currency
  // bar at -170, a further 20 beyond the popup.
  const float slotZ = start->Item2->transform()->position().z;
  EXPECT_NEAR(popup->transform()->position().z, slotZ - 50, 0.5);
  EXPECT_NEAR(bar->GetLayer(), slotZ - 70, 0.5);
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::Cash}));
  // The price is looked up and not written out, so a new price does not break the test. The count
  // is fixed: one purchase brings three pieces, which the owned count confirms later.
  const int price = TycoonCV::GetItemPrice(T::ImmediatelyCreate);
  EXPECT_EQ(Text(popup->Text_Price), engine::FormatValue(price, "N0"));
  EXPECT_EQ(Text(popup->Text_Count), "x3");
  EXPECT_EQ(popup->Ps_Icon->frameIndex(), 2);
  EXPECT_FALSE(Shown(popup->Go_Discount));

  // "No" keeps the popup for another try.
  popup->Buy();
  game().Step();
  ASSERT_TRUE(Confirm(false));
  EXPECT_NE(Purchase(), nullptr);
  EXPECT_EQ(ends, 0);

  // Cleared after the declined attempt, so the lines checked below can only come from the purchase
  // that went through.
  test::ClearAnalytics();
  popup->Buy();
  game().Step();
  ASSERT_TRUE(Confirm(true));
  game().Step();
  EXPECT_EQ(Purchase(), nullptr);
  EXPECT_EQ(UserManager::GetTycoonItemCount(T::ImmediatelyCreate), 3);
  // The player starts with 300 jewels here, since OpenAt names no amount.
  EXPECT_EQ(UserManager::user->cashCurrency, 300 - price);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Look(start->Item2), "owned 3");
  EXPECT_FALSE(start->Item2->IsUse);
  EXPECT_FALSE(Flag(T::ImmediatelyCreate));
  EXPECT_TRUE(HasLine("LogEvent purchase_item_complete item_name="));
  EXPECT_TRUE(HasLine("LogEvent purchase_item_instantcomplete"));
  EXPECT_TRUE(HasLine("jewel " + std::to_string(price) + " buy purchase_item_instantcomplete"));
  // Buying leaves the slot unequipped with its flag down; it takes this separate touch to equip
  // one of the three.
  start->Item2->Touch();
  EXPECT_EQ(Look(start->Item2), "equipped");
}

// Buying, running short and closing each report exactly once, with true only for a completed
// purchase. The popup is created directly, without a start screen, so the back-key counts contain
// nothing else.
TEST_F(TycoonStartScreenBoosters, ThePurchaseAnswersOnceOnEveryWayOut) {
  struct Case {
    const char* name;
    int cash;
    bool exit;
    bool bought;
    bool store;
  };
  for (const Case& c : {Case{"bought", 1000, false, true, false}, Case{"too few jewels", 10, false, false, true},
                        Case{"closed", 1000, true, false, false}}) {
    SCOPED_TRACE(c.name);
    // Starting from zero owned makes the later count of 3 prove this purchase alone.
    Player(20, 5, c.cash).item_CureAll_count = 0;
    // Gives the bar a look of its own beforehand, so there is something to restore when the popup
    // closes.
    bar->Open({C::Upgrade}, false);
    // Every answer is recorded, so a second call would make the list longer than the single
    // expected value and fail the row.
    std::vector<bool> answers;
    PopupAdministrator::CreatePopupTycoonItemPurchase(T::CureAll, [&](bool bought) { answers.push_back(bought); },
                                                      {0, 0, -900});
    game().Step();
    Popup_TycoonItemPurchase* popup = Purchase();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(back->Count(), 1);
    if (c.exit) {
      popup->Exit();
      // A repeated exit must not answer again.
      popup->Exit();
    } else {
      popup->Buy();
      game().Step();
      // The confirmation comes up even with only 10 jewels; the shortage shows after the yes, when
      // the store opens on its cash page.
      ASSERT_TRUE(Confirm(true));
    }
    game().Step();
    EXPECT_EQ(answers, std::vector<bool>{c.bought});
    EXPECT_EQ(Purchase(), nullptr);
    // The popup's own entry is gone in each case. The one left after a shortage belongs to the
    // store.
    EXPECT_EQ(back->Count(), c.store ? 1 : 0);
    EXPECT_EQ(UserManager::GetTycoonItemCount(T::CureAll), c.bought ? 3 : 0);
    auto* store = engine::FindObjectOfType<Popup_Store>();
    EXPECT_EQ(store != nullptr, c.store);
    if (store) {
      EXPECT_EQ(store->MyType, StoreType::Cash);
      // Destroying the store directly skips its normal exit, so the back-key entries are cleared
      // by hand. Otherwise the next row would count one too many.
      engine::Destroy(store->gameObject());
      back->Clear();
    }
    if (!c.store) {
      EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::Upgrade})) << "the bar's earlier look";
    }
    game().Step();
  }
}

// The presence of a LiveOpsManager is enough to change what closing does: the bar returns to its
// three currencies at layer -200. The null callback also shows that a purchase may be opened
// without anyone waiting for the answer.
TEST_F(TycoonStartScreenBoosters, InTheLiveOpsSceneTheBarComesBackAsItsOwn) {
  Player(20);
  engine::GameObject::Create("LiveOpsManager")->AddComponent<LiveOpsManager>();
  PopupAdministrator::CreatePopupTycoonItemPurchase(T::AddTime, nullptr, {0, 0, -900});
  game().Step();
  ASSERT_NE(Purchase(), nullptr);
  Purchase()->Exit();
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::GamePlay, C::Upgrade, C::Cash}));
  EXPECT_EQ(bar->GetLayer(), -200);
}

TEST_F(TycoonStartScreenBoosters, TheUnlockedTreatBuysCureAllAndTheDiscountShowsItsBadge) {
  auto* events = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
  // The window runs from an hour ago to five hours ahead on the backend's clock, so the event is
  // active throughout. The rate 0.2 is shown as "-20%".
  const QuillbitEvent discount(BackendManager::DateTimeNow().AddHours(-1), BackendManager::DateTimeNow().AddHours(5), 0.2f);
  events->Events = {{QuillbitEventType::DiscountItem, discount}};
  TycoonGameStart* start = OpenAt(20);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(Shown(start->Go_SpecialTreatPlusIcon));
  EXPECT_FALSE(Shown(start->Go_SpecialTreatCount));
  start->SpecialTreatButton();
  game().Step();
  Popup_TycoonItemPurchase* popup = Purchase();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->MyType, T::CureAll);
  EXPECT_TRUE(Shown(popup->Go_Discount));
  EXPECT_EQ(Text(popup->Text_Discount), "-20%");
  const int price = TycoonCV::GetItemPrice(T::CureAll);
  EXPECT_EQ(Text(popup->Text_Price), std::to_string(price));
  // Removing the event for a moment yields the undiscounted price to compare with. It goes back
  // before Buy, so the amount charged is the reduced one.
  events->Events.clear();
  const int base = TycoonCV::GetItemPrice(T::CureAll);
  events->Events = {{QuillbitEventType::DiscountItem, discount}};
  EXPECT_EQ(price, events->ApplyPrice(QuillbitEventType::DiscountItem, base));
  // Guards against a discount that changes nothing, which the comparison with ApplyPrice alone
  // would let through.
  EXPECT_LT(price, base);
  popup->Buy();
  game().Step();
  ASSERT_TRUE(Confirm(true));
  EXPECT_EQ(UserManager::user->cashCurrency, 300 - price);
  EXPECT_FALSE(Shown(start->Go_SpecialTreatPlusIcon));
  EXPECT_EQ(Text(start->Text_SpecialTreatCount), "3");
}

TEST_F(TycoonStartScreenBoosters, StoreRowsAndPackageCounts) {
  Player(20, 5, 1000);
  PopupAdministrator::CreateStoreUI(StoreType::Item, "", PopupAdministrator::NoPopupLayer);
  game().Step();
  auto* store = engine::FindObjectOfType<Popup_Store>();
  ASSERT_NE(store, nullptr);
  StoreTycoonItemInfo& rows = store->_storeTycoonItem;
  ASSERT_GE(rows.items.size(), 6u);
  // Rows are matched to booster types by position, so the order of TycoonItemType and the order of
  // the store's rows must change together.
  for (int i = 0; i < static_cast<int>(rows.items.size()); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(rows.items[i], nullptr);
    EXPECT_EQ(rows.items[i]->MyType, static_cast<T>(i));
    EXPECT_EQ(rows.items[i]->infoBtn->MyType, static_cast<T>(i));
    EXPECT_EQ(Text(rows.items[i]->Text_Count), "x3");
  }
  StoreTycoonItem* row = rows.items[0];
  EXPECT_EQ(row->Ps_CountBack->frameIndex(), 0);
  test::ClearAnalytics();
  row->Buy();
  game().Step();
  ASSERT_TRUE(Confirm(true));
  EXPECT_EQ(Text(row->Text_CurrentCount), "3");
  EXPECT_EQ(row->Ps_CountBack->frameIndex(), 1);
  EXPECT_TRUE(HasLine("LogEvent purchase_item_protection"));
  // The CureOne booster has no purchase event of its own.
  EXPECT_EQ(Popup_TycoonItemPurchase::PurchaseEventName(T::CureOne), "");

  // Counted relative to the current number, because the open store may hold an entry already.
  const int entries = back->Count();
  rows.items[1]->infoBtn->OpenInformation();
  game().Step();
  auto* info = engine::FindObjectOfType<Popup_TycoonItemInformation>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Text(info->Text_Title), TycoonCV::ItemName(T::DoubleUpgradeCurrency));
  EXPECT_EQ(back->Count(), entries) << "the information popup takes no back-key entry";

  // No widgets are assigned to this one. There is nothing to expect afterwards; the test passes by
  // getting through both calls.
  StorePackageInTycoonItemInfo none;
  none.SetActive(true);
  none.SetInfo(5);
  StorePackageInTycoonItemInfo package;
  package.Go_Parent = engine::GameObject::Create("Go_Parent");
  package.Text_CureAllCount = package.Go_Parent->AddComponent<engine::TextMesh>();
  package.SetInfo(1500);
  // Counts are grouped by thousands, so 1500 reads "x1,500".
  EXPECT_EQ(Text(package.Text_CureAllCount), "x1,500");
  package.SetActive(false);
  EXPECT_FALSE(package.Go_Parent->activeSelf());
}

}  // namespace
