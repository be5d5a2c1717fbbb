// The store on the road a player takes: from the start-up into the lobby, its automatic popups
// dismissed by the back key, the bar's jewel button, the pages with the store's prices, and
// purchases through the billing stand-in, granted once each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PopupOpener.h"
#include "app/ReturningPlayer.h"
#include "app/StartUpAnswers.h"
#include "app/TitleTapper.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/text/TextMesh.h"
#include "house/TopInfoBar.h"
#include "pets/PetManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserManager.h"
#include "sdk/purchase/BillingService.h"
#include "shop/InAppPurchaseService.h"
#include "shop/Popup_InAppPackage.h"
#include "shop/Popup_Store.h"
#include "shop/StorePurchasingItem.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

#ifdef QUILLBIT_DEV_TOOLS

using C = CurrencyType;
using sdk::ScriptedOutcome;
using sdk::purchase::BillingService;
using sdk::purchase::OrderState;

class ShopStoreRoad : public ::testing::Test {
 protected:
  ShopStoreRoad() {
    test::BeginStartUpRoad();
    app::StartUpAnswers::Install();
  }
  ~ShopStoreRoad() override { test::EndStartUpRoad(); }

  // A returning player through the title into the lobby; the opener dismisses the automatic
  // popups and opens the store as the bar's jewel button does.
  Popup_Store* OpenStore() {
    if (!started_) {
      EXPECT_TRUE(app::ReturningPlayer::SeedWhenMissing());
      app::TitleTapper::Install();
      game.LoadScene(0);
      started_ = true;
    }
    app::PopupOpener* opener = app::PopupOpener::Install("store");
    EXPECT_TRUE(game.RunUntil([opener] { return opener->done; }, 60));
    EXPECT_EQ(opener->result, "opened store");
    engine::Destroy(opener->gameObject());
    Popup_Store* store = engine::FindObjectOfType<Popup_Store>();
    EXPECT_TRUE(store && game.RunUntil([store] { return !store->IsEffecting; }, 3));
    return store;
  }
  void Deliver() {
    for (int round = 0; round < 4; ++round) {
      billing.Flush();
      game.Step();
    }
  }
  static StorePurchasingItem* Row(Popup_Store* store, InAppItemType type, int index) {
    for (StorePurchasingItem* row : store->storePurchasingItems)
      if (row->ItemType == type && row->product_index == index) return row;
    return nullptr;
  }
  static std::string First(Popup_Store* store) { return store->CurrentObjects.front()->gameObject()->name(); }
  static int Cash() { return UserManager::user->cashCurrency; }
  std::vector<std::string> OrdersIn(OrderState state) const {
    std::vector<std::string> ids;
    for (const auto& order : billing.Orders())
      if (order.state == state) ids.push_back(order.orderId);
    return ids;
  }

  test::GameHarness game;
  BillingService& billing = BillingService::Get();
  bool started_ = false;
};

TEST_F(ShopStoreRoad, TheBarsJewelButtonOpensTheShortPageWithStorePrices) {
  Popup_Store* store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 3);
  EXPECT_EQ(store->MyType, StoreType::Cash);
  EXPECT_TRUE(store->CurrentListIsSimple);
  ASSERT_EQ(store->CurrentObjects.size(), 7u);
  std::vector<float> columns;
  for (const StoreItemUIEffectController* slot : store->CurrentObjects) {
    const float x = slot->transform()->localPosition().x;
    if (columns.empty() || columns.back() != x) columns.push_back(x);
  }
  EXPECT_EQ(columns, (std::vector<float>{-540, -180, 180, 540}));
  EXPECT_EQ(TopInfoBar::Instance()->ShownTypes(), (std::vector<C>{C::Upgrade, C::Cash}));
  // The stand-in's won prices, written for the game's fonts.
  game.Step();
  EXPECT_EQ(Row(store, InAppItemType::Cash, 0)->Text_Price->text(), "W1,200");
  EXPECT_EQ(Row(store, InAppItemType::Package, 1)->Text_Price->text().rfind("W", 0), 0u);

  // The more slot opens the full page; the candy tab its own page and bar.
  EXPECT_TRUE(game.PressButton("Popup_Store/Tf_ItemsParent/Slot_More/Btn_More"));
  ASSERT_TRUE(game.RunUntil([store] { return !store->IsEffecting; }, 3));
  EXPECT_FALSE(store->CurrentListIsSimple);
  EXPECT_EQ(store->CurrentObjects.size(), 9u);
  EXPECT_EQ(store->Tf_ItemsParent->parent(), store->Tf_Container) << "the full page scrolls";
  store->OpenDecorationCurrency();
  ASSERT_TRUE(game.RunUntil([store] { return !store->IsEffecting; }, 3));
  EXPECT_EQ(First(store), "Row_Package5");
  EXPECT_EQ(TopInfoBar::Instance()->ShownTypes(), (std::vector<C>{C::Decoration_Left}));
  EXPECT_EQ(Row(store, InAppItemType::Candy, 2)->Text_Price->text(), "W23,000");
}

TEST_F(ShopStoreRoad, PurchasesAreGrantedOnceAndRebuildThePage) {
  Popup_Store* store = OpenStore();
  ASSERT_NE(store, nullptr);
  const int start = Cash();

  // A jewel pack: granted once with its reveal, the page rebuilt in place.
  Row(store, InAppItemType::Cash, 2)->Purchase();
  Deliver();
  EXPECT_EQ(Cash(), start + 2300);
  EXPECT_NE(engine::FindObjectOfType<Effect_GetReward>(), nullptr);
  EXPECT_FALSE(store->IsEffecting);
  EXPECT_EQ(First(store), "Row_Package1");
  game.RunFor(5);

  // Cancelled, failed, or a second tap while one is open: nothing changes.
  struct Case {
    const char* name;
    ScriptedOutcome outcome;
  };
  const Case cases[] = {
      {"cancelled", ScriptedOutcome::Answer("cancelled")},
      {"failed", ScriptedOutcome::ErrorStatus("6", "service error")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    billing.Script().Push("purchase", c.outcome);
    Row(store, InAppItemType::Cash, 0)->Purchase();
    Deliver();
    EXPECT_EQ(Cash(), start + 2300);
    EXPECT_EQ(First(store), "Row_Package1");
  }

  // Pending: a second tap meanwhile buys nothing; the order is granted when it completes.
  billing.Script().Push("purchase", ScriptedOutcome::Answer("pending"));
  Row(store, InAppItemType::Cash, 0)->Purchase();
  Deliver();
  Row(store, InAppItemType::Cash, 1)->Purchase();
  Deliver();
  EXPECT_EQ(Cash(), start + 2300);
  const std::vector<std::string> pending = OrdersIn(OrderState::Pending);
  ASSERT_EQ(pending.size(), 1u);
  ASSERT_TRUE(billing.CompletePending(pending[0]));
  Deliver();
  EXPECT_EQ(Cash(), start + 2300 + 100);

  // A success delivered twice grants once.
  billing.Script().Push("purchase", ScriptedOutcome::Answer("twice"));
  Row(store, InAppItemType::Cash, 0)->Purchase();
  Deliver();
  EXPECT_EQ(Cash(), start + 2300 + 200);

  // The starter pack leaves both jewel pages once bought.
  Row(store, InAppItemType::Package, 1)->Purchase();
  Deliver();
  EXPECT_EQ(UserManager::user->PurchasedToSpecial2, 1);
  EXPECT_EQ(First(store), "Row_Package2");
  store->MoreList();
  ASSERT_TRUE(game.RunUntil([store] { return !store->IsEffecting; }, 3));
  EXPECT_EQ(First(store), "Row_Package2");
  EXPECT_FALSE(Row(store, InAppItemType::Package, 1)->gameObject()->activeSelf());
}

TEST_F(ShopStoreRoad, AnOrderPaidBeforeARestartIsGrantedOnceAtTheNextStart) {
  Popup_Store* store = OpenStore();
  ASSERT_NE(store, nullptr);
  const int start = Cash();
  // Paid, but the game hears nothing before it goes away.
  billing.Script().Push("purchase", ScriptedOutcome::Throw());
  Row(store, InAppItemType::Cash, 0)->Purchase();
  Deliver();
  EXPECT_EQ(Cash(), start);
  ASSERT_EQ(OrdersIn(OrderState::Paid).size(), 1u);

  // Away long enough for the soft restart: the next start grants it once.
  game.Pause(400);
  ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 60));
  Deliver();
  EXPECT_EQ(Cash(), start + 100);
  EXPECT_TRUE(OrdersIn(OrderState::Paid).empty());
  game.Pause(5);
  Deliver();
  EXPECT_EQ(Cash(), start + 100);
}

TEST_F(ShopStoreRoad, APetBundleIsBoughtThroughItsOfferAndLeavesThePage) {
  Popup_Store* store = OpenStore();
  ASSERT_NE(store, nullptr);
  store->OpenDecorationCurrency();
  ASSERT_TRUE(game.RunUntil([store] { return !store->IsEffecting; }, 3));
  game.Step();
  const int candy = UserManager::user->decorationCurrency;
  StorePurchasingItem* bundle = Row(store, InAppItemType::Package, 5);
  const std::string price = bundle->Text_Price->text();
  bundle->Purchase();
  auto* offer = engine::FindObjectOfType<Popup_InAppPackage>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->Text_Price->text(), price) << "the row's price goes with the offer";
  game.RunFor(0.7);
  offer->Buy();
  Deliver();
  EXPECT_EQ(UserManager::user->decorationCurrency, candy + 1000);
  EXPECT_TRUE(PetManager::IsExist(2));
  EXPECT_EQ(First(store), "Row_Package6");
  game.RunFor(1);
  EXPECT_EQ(engine::FindObjectOfType<Popup_InAppPackage>(), nullptr);
}

TEST_F(ShopStoreRoad, WithoutProductInformationEveryRowSaysSo) {
  billing.Script().Push("products", ScriptedOutcome::Empty());
  Popup_Store* store = OpenStore();
  ASSERT_NE(store, nullptr);
  game.Step();
  int rows = 0;
  for (const StoreItemUIEffectController* slot : store->CurrentObjects)
    if (auto* row = dynamic_cast<const StorePurchasingItem*>(slot)) {
      EXPECT_EQ(row->Text_Price->text(), "NO SEARCH PRICE") << row->gameObject()->name();
      ++rows;
    }
  EXPECT_EQ(rows, 5) << "the starter pack and four jewel packs";
}

#endif

}  // namespace
