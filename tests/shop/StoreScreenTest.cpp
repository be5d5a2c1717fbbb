// The store screen over a bare engine: pages and their column layout, the page change and what it
// blocks, the tabs and their bar, the pet bundle offer, and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/BackendManager.h"
#include "engine/SceneManager.h"
#include "engine/text/TextMesh.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "pets/Pet.h"
#include "shop/Popup_InAppPackage.h"
#include "shop/QuillbitEventManager.h"
#include "shop/StorePurchasingItem.h"
#include "tests/shop/StoreFixture.h"
#include "tycoon_screens/StoreTycoonItem.h"

namespace shop_test {
namespace {

using C = CurrencyType;
using NameList = std::vector<std::string>;

// Checks the store screen as a whole: which slots a page holds, where they stand, and how one page
// gives way to another. A test opens the store, calls its button handlers directly, and reads the
// slots from CurrentObjects. A change with effects runs over several frames and blocks the other
// buttons, so tests call Settle before they look at the new page or change it again. The bar,
// camera and back key are shared with the rest of the game, and the last tests check that closing
// the store gives them back.
class ShopStore : public StoreFixture {
 protected:
  // The recorder keeps counting, so a test compares the number before and after an action.
  static std::size_t Clicks() { return engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/click_common"); }
  // Rows are told apart by type and index together, since package 2 and jewel row 2 share the
  // index. Gives null when no row matches.
  StorePurchasingItem* Row(Popup_Store* store, InAppItemType type, int index) {
    for (StorePurchasingItem* row : store->storePurchasingItems)
      if (row->ItemType == type && row->product_index == index) return row;
    return nullptr;
  }
};

TEST_F(ShopStore, ShortJewelPageFillsFourColumnsOnAStaticPage) {
  Popup_Store* store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Names(store->CurrentObjects), (NameList{"Row_Package1", "Slot_CashFreeVideo", "Row_Cash2", "Row_Cash0",
                                                 "Row_Cash3", "Row_Cash1", "Slot_More"}));
  // Columns are 360 apart. The package fills one alone at y 0, and the half slots share the others
  // in pairs at 185 and -185. Four columns span 1440, so the first centre is -720 + 180 = -540.
  const std::vector<engine::Vec3> expected = {{-540, 0, 0},    {-180, 185, 0}, {-180, -185, 0}, {180, 185, 0},
                                              {180, -185, 0},  {540, 185, 0},  {540, -185, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(At(store->CurrentObjects[i]), expected[i]) << i;
    EXPECT_TRUE(store->CurrentObjects[i]->gameObject()->activeInHierarchy()) << i;
    EXPECT_EQ(store->CurrentObjects[i]->transform()->parent(), store->Tf_ItemsParent);
  }
  // Every slot ends fully drawn, whatever else runs on it (the free slot's countdown).
  game.Steps(3);
  for (const StoreItemUIEffectController* slot : store->CurrentObjects)
    for (const engine::ui::PackedSprite* sprite : slot->packedSprites)
      EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f) << slot->gameObject()->name() << "/" << sprite->gameObject()->name();
  // 1440 units of closed columns fit the 1600 the list spans on a 1280-wide screen at scale 0.8.
  EXPECT_FLOAT_EQ(store->ScList->viewableWidth(), 1600);
  // A page that fits needs no scrolling: the list is hidden, and the items hang from the store
  // itself instead of the list's container.
  EXPECT_TRUE(store->ScList->IsHidden());
  EXPECT_EQ(store->Tf_ItemsParent->parent(), store->transform());
  EXPECT_EQ(store->Tf_ItemsParent->localPosition(), (engine::Vec3{0, -20, 0}));
  // The jewel tab is raised and selected; the bar shows gold and jewels.
  EXPECT_EQ(store->Ps_CashBtn->currentAnimation(), 1);
  EXPECT_EQ(store->Ps_CandyBtn->currentAnimation(), 0);
  EXPECT_FLOAT_EQ(store->Tf_CashBtn->localPosition().y, 0);
  EXPECT_FLOAT_EQ(store->Tf_CandyBtn->localPosition().y, -30);
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::Upgrade, C::Cash}));
  EXPECT_TRUE(store->Go_CashAlert->activeSelf()) << "the free jewels wait for nobody yet";
  EXPECT_FALSE(store->Go_DiscountItem->activeSelf()) << "no booster discount runs";
  EXPECT_TRUE(camera->IsBlockInput);
  EXPECT_EQ(test::AnalyticsLines().front(), "LogEvent screenview_store");
}

TEST_F(ShopStore, FullPagesScrollOverTheirClosedColumns) {
  Popup_Store* store = Open();
  store->MoreList();
  ASSERT_TRUE(Settle(store));
  EXPECT_EQ(Names(store->CurrentObjects), (NameList{"Row_Package1", "Row_Package2", "Row_Package3", "Slot_CashFreeVideo",
                                                 "Row_Cash2", "Row_Cash0", "Row_Cash3", "Row_Cash1", "Row_Cash4"}));
  EXPECT_FALSE(store->CurrentListIsSimple);
  // Three packages and six half slots make six columns, 2160 wide, so the outer centres are at
  // -1080 + 180 = -900 and at 900.
  EXPECT_FLOAT_EQ(At(store->CurrentObjects[0]).x, -900);
  EXPECT_FLOAT_EQ(At(store->CurrentObjects[8]).x, 900);
  EXPECT_FALSE(store->ScList->IsHidden());
  EXPECT_EQ(store->Tf_ItemsParent->parent(), store->Tf_Container);
  EXPECT_FLOAT_EQ(store->BlockedBtn->width(), 2160);
  EXPECT_FLOAT_EQ(store->ScList->scrollPosition(), 0);
  // The 2160 of columns less the 1600 in view leaves 560 to scroll.
  EXPECT_FLOAT_EQ(store->ScList->maxOffset(), 2160 - 1600);

  // One package and seven half slots: a half column at the right that does not count towards the
  // width, so the page stays static.
  std::vector<StoreItemUIEffectController*> slots{Row(store, InAppItemType::Package, 2)};
  for (int i = 0; i < 5; ++i) slots.push_back(Row(store, InAppItemType::Cash, i));
  slots.push_back(store->cashFreeVideoBtn);
  slots.push_back(store->moreListBtn);
  store->OnCurrentObject();
  store->ShowListChangeEffect(slots, false);
  EXPECT_FALSE(store->IsEffecting) << "without effects the page changes at once";
  // The four closed columns keep the places they have on a four-column page, and the eighth slot
  // goes one step further, to 540 + 360 = 900. Counting the half column would have shifted every
  // slot to the left.
  const float xs[] = {-540, -180, -180, 180, 180, 540, 540, 900};
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_FLOAT_EQ(At(slots[i]).x, xs[i]) << i;
  // A half slot without a partner takes the upper place.
  EXPECT_FLOAT_EQ(At(slots[7]).y, 185);
  EXPECT_TRUE(store->ScList->IsHidden());
}

TEST_F(ShopStore, APageChangeFadesOutLastToFirstThenInFirstToLast) {
  Popup_Store* store = Open();
  // A copy, because the store puts the new page into CurrentObjects while the old slots are still
  // needed below.
  const std::vector<StoreItemUIEffectController*> old = store->CurrentObjects;
  store->OpenDecorationCurrency();
  EXPECT_TRUE(store->IsEffecting);
  EXPECT_TRUE(back->IsBlockButton);
  // The first frame already took the last slot off the page.
  EXPECT_EQ(old.back()->transform()->parent(), store->transform());
  EXPECT_EQ(old.front()->transform()->parent(), store->Tf_ItemsParent);

  // Buttons are ignored meanwhile; the close button is not.
  const std::size_t clicks = Clicks();
  store->OpenTycoonItem();
  store->MoreList();
  // No click was played, so the handlers turn back before their sound and not just before the
  // change.
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(store->MyType, StoreType::Candy);
  ASSERT_TRUE(Settle(store));
  EXPECT_FALSE(back->IsBlockButton);
  EXPECT_EQ(Names(store->CurrentObjects), (NameList{"Row_Package5", "Slot_CandyFreeVideo", "Row_Candy2", "Row_Candy0",
                                                 "Row_Candy3", "Row_Candy1", "Slot_More"}));
  // The More slot is on both pages and so is active again; the other old slots must be off.
  for (const StoreItemUIEffectController* slot : old)
    if (slot != store->moreListBtn) {
      EXPECT_FALSE(slot->gameObject()->activeSelf()) << slot->gameObject()->name();
    }
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::Decoration_Left}));

  // The current tab's button does nothing at all: no sound, no change.
  const std::size_t before = Clicks();
  store->OpenDecorationCurrency();
  EXPECT_FALSE(store->IsEffecting);
  EXPECT_EQ(Clicks(), before);

  // The booster tab lays its six rows out in three columns; a running booster discount shows its
  // badge.
  auto* events = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
  const engine::DateTime now = BackendManager::DateTimeNow();
  // The window runs from an hour ago to an hour ahead, so the discount is on now; 0.3 reads as
  // "-30%".
  events->Events[QuillbitEventType::DiscountItem] = {now.AddHours(-1), now.AddHours(1), 0.3f};
  store->OpenTycoonItem();
  EXPECT_TRUE(store->Go_DiscountItem->activeSelf());
  EXPECT_EQ(store->Text_DiscountItem->text(), "-30%");
  ASSERT_TRUE(Settle(store));
  ASSERT_EQ(store->CurrentObjects.size(), 6u);
  // Three columns of 360 span 1080, so their centres are at -360, 0 and 360.
  EXPECT_FLOAT_EQ(At(store->CurrentObjects[0]).x, -360);
  EXPECT_FLOAT_EQ(At(store->CurrentObjects[5]).x, 360);
  EXPECT_EQ(static_cast<StoreTycoonItem*>(store->CurrentObjects[5])->MyType, TycoonItemType::CureAll);
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::Upgrade, C::Cash}));
}

TEST_F(ShopStore, ARefreshDuringAChangeKeepsTheTabStateButDropsItsPage) {
  Popup_Store* store = Open();
  store->OpenDecorationCurrency();
  // One step leaves the change to the decoration page half done when the refresh arrives.
  game.Step();
  store->Refresh(StoreType::Item, true, true);
  EXPECT_EQ(store->MyType, StoreType::Item);
  EXPECT_EQ(store->Ps_BoosterBtn->currentAnimation(), 1);
  ASSERT_TRUE(Settle(store));
  // The tab already says boosters, but the page that arrives is the decoration one begun before
  // the refresh.
  EXPECT_EQ(store->CurrentObjects.front()->gameObject()->name(), "Row_Package5") << "the running change completes";

  // Closing in the middle of a change still closes.
  store->OpenCashCurrency();
  EXPECT_TRUE(store->IsEffecting);
  // Exit works in the middle of a change, although the tab buttons are blocked then.
  store->Exit();
  game.Step();
  EXPECT_EQ(engine::FindObjectOfType<Popup_Store>(), nullptr);
}

TEST_F(ShopStore, APetBundleOpensItsOfferWhoseSuccessRebuildsThePageAtOnce) {
  Popup_Store* store = Open(StoreType::Candy);
  StorePurchasingItem* bundle = Row(store, InAppItemType::Package, 5);
  // A price no other label has, so finding it in the offer shows that it was taken from this row.
  bundle->Text_Price->SetText("W12,000");
  bundle->Purchase();
  auto* offer = engine::FindObjectOfType<Popup_InAppPackage>();
  ASSERT_NE(offer, nullptr);
  EXPECT_FLOAT_EQ(offer->transform()->position().z, store->transform()->position().z - 100);
  EXPECT_EQ(offer->Text_Price->text(), "W12,000");
  EXPECT_EQ(offer->Text_CandyCount->text(), "x1,000");
  EXPECT_EQ(offer->Text_Title->text(), Localization::Get("UI_InappPackageName5"));

  // Failure changes nothing; success (the pet now owned) rebuilds the page without fades.
  offer->PurchaseCallback(false);
  EXPECT_EQ(store->CurrentObjects.front(), bundle);
  // The pet must be owned before success is reported, because the rebuild chooses its rows by what
  // the player owns: package 5 gives way to package 6.
  PetManager::Pets.push_back(std::make_shared<Pet>(2, true, "PET2"));
  offer->PurchaseCallback(true);
  EXPECT_FALSE(store->IsEffecting);
  EXPECT_EQ(store->CurrentObjects.front()->gameObject()->name(), "Row_Package6");
  EXPECT_FALSE(bundle->gameObject()->activeSelf());
  game.RunFor(1);
  EXPECT_EQ(engine::FindObjectOfType<Popup_InAppPackage>(), nullptr) << "a bought bundle's offer closes";
}

TEST_F(ShopStore, ExitGivesTheBarCameraAndBackKeyBack) {
  // Four types that the store itself does not show, so the same four after Exit must be the ones
  // the store kept.
  bar->Open({C::GamePlay, C::Upgrade, C::Cash, C::Story}, false);
  Popup_Store* store = Open();
  EXPECT_EQ(back->Count(), 1);
  // Reopened on another tab, it switches in place and keeps its one back-key entry.
  PopupAdministrator::CreateStoreUI(StoreType::Candy, "screenview_upgrade", -900);
  EXPECT_EQ(engine::FindObjectOfType<Popup_Store>(), store);
  EXPECT_EQ(store->MyType, StoreType::Candy);
  EXPECT_EQ(back->Count(), 1);
  ASSERT_TRUE(Settle(store));
  // Cleared so that only the line logged by closing is left. It carries the screen name given with
  // the second opening.
  test::ClearAnalytics();
  game.PressBack();
  game.Step();
  EXPECT_EQ(engine::FindObjectOfType<Popup_Store>(), nullptr);
  EXPECT_EQ(back->Count(), 0);
  EXPECT_FALSE(camera->IsBlockInput);
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::GamePlay, C::Upgrade, C::Cash, C::Story}));
  EXPECT_TRUE(bar->StoreBtn_CashCurrency._active);
  EXPECT_EQ(test::AnalyticsLines(), (std::vector<std::string>{"LogEvent screenview_upgrade"}));
}

TEST_F(ShopStore, InTheLiveOpsSceneExitShowsThatScenesBar) {
  engine::SceneManager::Register(8, "LiveOps", [] {});
  // Loading a scene destroys its predecessor's objects, and the fixture still holds pointers to
  // these three.
  for (engine::Component* kept : std::initializer_list<engine::Component*>{camera, back, bar})
    engine::DontDestroyOnLoad(kept->gameObject());
  ASSERT_TRUE(game.LoadScene(8));
  Popup_Store* store = Open();
  ASSERT_NE(store, nullptr);
  store->Exit();
  // This scene gets a fixed bar and layer, not one restored from before the store.
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::GamePlay, C::Upgrade, C::Cash}));
  EXPECT_FLOAT_EQ(bar->GetLayer(), -200);
}

}  // namespace
}  // namespace shop_test
