// The purchase service over the billing stand-in: product records, purchases granted exactly once,
// orders paid but not granted restored, answers to callers gone dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "sdk/purchase/BillingService.h"
#include "shop/InAppItemCV.h"
#include "shop/InAppPurchaseService.h"
#include "tests/pets/PetCareFixture.h"

namespace {

using sdk::ScriptedOutcome;
using sdk::purchase::BillingService;
using sdk::purchase::OrderState;

constexpr const char* kGemPack1 = "vantrelle.quillbit.gempack1";
constexpr const char* kGemPack3 = "vantrelle.quillbit.gempack3";

class ShopPurchase : public pets_test::PetPopupTest {
 protected:
  // The service as the loading scene makes it; its connection, product query and restore answer.
  InAppPurchaseService* StartService() {
    service = engine::GameObject::Create("InAppPurchaseService")->AddComponent<InAppPurchaseService>();
    Deliver();
    return service;
  }
  void StopService() {
    engine::Destroy(service->gameObject());
    harness_.Step();
    service = nullptr;
  }
  // Answers lead to further calls (connect, then products and orders, then consume): a few rounds.
  void Deliver() {
    for (int round = 0; round < 4; ++round) {
      billing.Flush();
      harness_.Step();
    }
  }
  std::optional<bool> Buy(const std::string& id, engine::Object* caller = nullptr) {
    std::optional<bool> answer;
    service->Purchase(id, [&answer](bool success) { answer = success; }, caller);
    Deliver();
    return answer;
  }
  int Cash() const { return UserManager::user->cashCurrency; }
  std::vector<std::string> OrdersIn(OrderState state) const {
    std::vector<std::string> ids;
    for (const auto& order : billing.Orders())
      if (order.state == state) ids.push_back(order.orderId);
    return ids;
  }
  int Consumes() const {
    int count = 0;
    for (const std::string& call : billing.Calls()) count += call.rfind("consume ", 0) == 0;
    return count;
  }

  BillingService& billing = BillingService::Get();
  InAppPurchaseService* service = nullptr;
};

TEST_F(ShopPurchase, ProductsAnswerRecordsNoListOrAnError) {
  struct Case {
    const char* name;
    const char* call;
    std::optional<ScriptedOutcome> script;
    bool list;
    bool error;
  };
  const Case cases[] = {
      {"the store's products", "", std::nullopt, true, false},
      {"the store knows none of them", "products", ScriptedOutcome::Empty(), false, false},
      {"the query fails", "products", ScriptedOutcome::ErrorStatus("503", "service error"), false, true},
      {"the store is not reachable", "connect", ScriptedOutcome::NoNetwork(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    billing.Reset();
    if (c.script) billing.Script().Push(c.call, *c.script);
    // Asked before the answer came: answered when it comes.
    service = engine::GameObject::Create("InAppPurchaseService")->AddComponent<InAppPurchaseService>();
    std::optional<InAppProductAnswer> early;
    service->Products([&early](const InAppProductAnswer& answer) { early = answer; });
    EXPECT_FALSE(early);
    Deliver();
    ASSERT_TRUE(early);
    EXPECT_EQ(early->products.has_value(), c.list);
    EXPECT_EQ(early->error, c.error);
    // Asked after: answered at once from the one query made.
    std::optional<InAppProductAnswer> late;
    service->Products([&late](const InAppProductAnswer& answer) { late = answer; });
    ASSERT_TRUE(late);
    EXPECT_EQ(late->products.has_value(), c.list);
    if (c.list) {
      ASSERT_EQ(late->products->size(), 20u);
      auto find = [&](InAppItemType type, int index) -> const InAppProductInfo* {
        for (const InAppProductInfo& record : *late->products)
          if (record.type == type && record.product_index == index) return &record;
        return nullptr;
      };
      const InAppProductInfo* gems = find(InAppItemType::Cash, 2);
      ASSERT_NE(gems, nullptr);
      EXPECT_EQ(gems->local_price, "₩23,000");
      EXPECT_EQ(gems->local_title, "2,300 Jewels");
      // Candy packs share the jewel packs' indexes; the type tells them apart.
      const InAppProductInfo* candy = find(InAppItemType::Candy, 2);
      ASSERT_NE(candy, nullptr);
      EXPECT_EQ(candy->local_title, "2,300 Candy");
      const InAppProductInfo* summer = find(InAppItemType::Package, 9);
      ASSERT_NE(summer, nullptr);
      EXPECT_EQ(summer->local_price, "US$2.49");
    }
    const auto calls = billing.Calls();
    const auto queries = std::count(calls.begin(), calls.end(), "products");
    EXPECT_EQ(queries, c.call == std::string("connect") ? 0 : 1);
    StopService();
  }
}

TEST_F(ShopPurchase, AnAnswerForACallerGoneIsDropped) {
  billing.Script().Push("products", ScriptedOutcome::Never());
  StartService();
  auto* row = engine::GameObject::Create("Row");
  bool priced = false;
  service->Products([&priced](const InAppProductAnswer&) { priced = true; }, row);
  billing.Script().Push("purchase", ScriptedOutcome::Answer("pending"));
  std::optional<bool> bought;
  service->Purchase(kGemPack1, [&bought](bool success) { bought = success; }, row);
  Deliver();
  engine::Destroy(row);
  harness_.Step();

  const int before = Cash();
  ASSERT_EQ(OrdersIn(OrderState::Pending).size(), 1u);
  ASSERT_TRUE(billing.CompletePending(OrdersIn(OrderState::Pending)[0]));
  Deliver();
  EXPECT_FALSE(bought);
  // The grant does not depend on who asked.
  EXPECT_EQ(Cash(), before + 100);
  EXPECT_FALSE(service->IsPurchasing());
  EXPECT_FALSE(priced);
}

TEST_F(ShopPurchase, APaidOrderIsGrantedBeforeItsSuccessAndOnlyOnce) {
  StartService();
  const int before = Cash();
  int cashWhenTold = -1;
  service->Purchase(kGemPack3, [&](bool success) {
    EXPECT_TRUE(success);
    cashWhenTold = Cash();
  });
  Deliver();
  EXPECT_EQ(cashWhenTold, before + 2300);
  const auto consumed = OrdersIn(OrderState::Consumed);
  ASSERT_EQ(consumed.size(), 1u);
  EXPECT_EQ(InAppPurchaseService::GrantedOrders(), std::set<std::string>{consumed[0]});

  // A success delivered twice grants once and answers once.
  billing.Script().Push("purchase", ScriptedOutcome::Answer("twice"));
  int answers = 0;
  service->Purchase(kGemPack1, [&answers](bool) { ++answers; });
  Deliver();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(Cash(), before + 2300 + 100);
  EXPECT_EQ(InAppPurchaseService::GrantedOrders().size(), 2u);
  EXPECT_TRUE(harness_.Logged("was granted before"));

  // A package's pet and flag come through the same grant.
  EXPECT_EQ(Buy(InAppItemCV::GetID(InAppItemType::Package, 1)), true);
  EXPECT_EQ(UserManager::user->PurchasedToSpecial2, 1);
}

TEST_F(ShopPurchase, AnOrderNotPaidOrNotOursGrantsNothingAndAnswersFalse) {
  StartService();
  struct Case {
    const char* name;
    std::string id;
    std::optional<ScriptedOutcome> script;
    bool ordered;  // the store keeps an order (not consumed, not granted)
  };
  const Case cases[] = {
      {"cancelled", kGemPack1, ScriptedOutcome::Answer("cancelled"), false},
      {"failed", kGemPack1, ScriptedOutcome::ErrorStatus("6", "billing unavailable"), false},
      {"no order in the answer", kGemPack1, ScriptedOutcome::Empty(), false},
      {"the receipt names another product", kGemPack1, ScriptedOutcome::Answer("receipt:vantrelle.quillbit.gempack5"),
       true},
      {"the receipt names an unknown product", kGemPack1, ScriptedOutcome::Answer("receipt:other.app.gems"), true},
      {"not a product of the game", "vantrelle.quillbit.GEMPACK1", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto orders = billing.Orders().size();
    const int before = Cash();
    harness_.ClearLogs();
    if (c.script) billing.Script().Push("purchase", *c.script);
    EXPECT_EQ(Buy(c.id), false);
    EXPECT_EQ(Cash(), before);
    EXPECT_EQ(billing.Orders().size(), orders + (c.ordered ? 1 : 0));
    EXPECT_EQ(Consumes(), 0);
    EXPECT_TRUE(InAppPurchaseService::GrantedOrders().empty());
    EXPECT_FALSE(service->IsPurchasing());
    if (c.ordered) {
      EXPECT_TRUE(harness_.Logged("nothing granted"));
    }
  }
}

TEST_F(ShopPurchase, APendingOrderAnswersWhenItCompletesOrFails) {
  StartService();
  const int before = Cash();
  billing.Script().Push("purchase", ScriptedOutcome::Answer("pending"), 2);
  std::optional<bool> first;
  service->Purchase(kGemPack1, [&first](bool success) { first = success; });
  Deliver();
  EXPECT_FALSE(first);
  // Another purchase while this one is open is refused at once and asks the store nothing.
  const auto calls = billing.Calls().size();
  std::optional<bool> second;
  service->Purchase(kGemPack3, [&second](bool success) { second = success; });
  EXPECT_EQ(second, false);
  EXPECT_EQ(billing.Calls().size(), calls);

  ASSERT_TRUE(billing.CompletePending(OrdersIn(OrderState::Pending).at(0)));
  Deliver();
  EXPECT_EQ(first, true);
  EXPECT_EQ(Cash(), before + 100);

  std::optional<bool> failing;
  service->Purchase(kGemPack3, [&failing](bool success) { failing = success; });
  Deliver();
  EXPECT_FALSE(failing);
  ASSERT_TRUE(billing.FailPending(OrdersIn(OrderState::Pending).at(0)));
  Deliver();
  EXPECT_EQ(failing, false);
  EXPECT_EQ(Cash(), before + 100);
}

TEST_F(ShopPurchase, OrdersPaidAndNotGrantedAreRestoredOnceAtStartAndOnResume) {
  // Paid while the answer was lost: nothing granted then, the purchase stays open.
  StartService();
  const int before = Cash();
  billing.Script().Push("purchase", ScriptedOutcome::Throw("listener crashed"));
  std::optional<bool> lost;
  service->Purchase(kGemPack1, [&lost](bool success) { lost = success; });
  Deliver();
  EXPECT_FALSE(lost);
  EXPECT_EQ(Cash(), before);
  EXPECT_TRUE(harness_.Logged("listener crashed"));
  // The resume lists it: granted once, and the open purchase is settled by it.
  harness_.Pause(5);
  Deliver();
  EXPECT_EQ(Cash(), before + 100);
  EXPECT_EQ(lost, true);
  harness_.Pause(5);
  Deliver();
  EXPECT_EQ(Cash(), before + 100);

  // Paid before the game ended: the next start grants it once the profile is loaded.
  billing.Script().Push("purchase", ScriptedOutcome::Throw());
  service->Purchase(kGemPack3, nullptr);
  Deliver();
  StopService();
  const auto saved = UserManager::user->cashCurrency;
  UserManager::user.reset();
  StartService();
  EXPECT_EQ(OrdersIn(OrderState::Paid).size(), 1u);
  UserManager::Load();
  ASSERT_EQ(UserManager::user->cashCurrency, saved);
  Deliver();
  EXPECT_EQ(Cash(), saved + 2300);
  EXPECT_TRUE(OrdersIn(OrderState::Paid).empty());

  // Granted but not consumed (the consume failed): a later listing consumes it, granting nothing.
  billing.Script().Push("consume", ScriptedOutcome::ErrorStatus("6", "service error"));
  EXPECT_EQ(Buy(kGemPack1), true);
  EXPECT_EQ(OrdersIn(OrderState::Paid).size(), 1u);
  harness_.Pause(5);
  Deliver();
  EXPECT_EQ(Cash(), saved + 2300 + 100);
  EXPECT_TRUE(OrdersIn(OrderState::Paid).empty());
}

TEST_F(ShopPurchase, AnEditedListOfGrantedOrdersReadsAsNone) {
  StartService();
  ASSERT_EQ(Buy(kGemPack1), true);
  // An edited list fails its check and reads as none; the service says so.
  engine::Prefs::SetString(InAppPurchaseService::GrantedOrdersKey, "[]");
  harness_.ClearLogs();
  EXPECT_TRUE(InAppPurchaseService::GrantedOrders().empty());
  EXPECT_TRUE(harness_.Logged("fail their check"));
}

}  // namespace
