// The billing stand-in: answers from its own thread, one purchase at a time, orders kept in its file.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Resources.h"
#include "sdk/purchase/BillingService.h"
#include "tests/support/TempFolder.h"

namespace {

using sdk::ScriptedOutcome;
using sdk::purchase::BillingCode;
using sdk::purchase::BillingResult;
using sdk::purchase::BillingService;
using sdk::purchase::Order;
using sdk::purchase::OrderState;

constexpr const char* kGemPack1 = "vantrelle.quillbit.gempack1";

// The service is one shared instance reached through Get, so the fixture resets it before and
// after a test to keep orders, scripts and listeners from leaking into the next one.
class BillingServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(QUILLBIT_RESOURCES_DIR);
    service.Reset();
    // Runs on the service's own thread, hence the lock around the vectors. The test body reads
    // them without it, which relies on calling Flush first so that the queued answers are already
    // in.
    service.SetPurchasesListener([this](const BillingResult& result, const std::vector<Order>& orders) {
      std::lock_guard lock(mutex);
      threads.push_back(std::this_thread::get_id());
      results.push_back(result.code);
      for (const Order& order : orders) delivered.push_back(order);
    });
    service.StartConnection(nullptr);
    service.Flush();
  }
  // The listener captures this fixture's address while the service lives on, so the reset has to
  // come before the fixture is destroyed.
  void TearDown() override { service.Reset(); }

  BillingService& service = BillingService::Get();
  std::mutex mutex;
  std::vector<std::thread::id> threads;
  std::vector<BillingCode> results;
  std::vector<Order> delivered;
};

TEST_F(BillingServiceTest, PurchasesAnswerFromTheServiceThreadOneAtATime) {
  service.LaunchPurchase(kGemPack1);
  service.Flush();
  ASSERT_EQ(results, std::vector<BillingCode>{BillingCode::Ok});
  EXPECT_NE(threads[0], std::this_thread::get_id());
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].productId, kGemPack1);
  EXPECT_EQ(delivered[0].state, OrderState::Paid);
  EXPECT_NE(delivered[0].receipt.find(delivered[0].orderId), std::string::npos);

  // A purchase whose answer never comes keeps the payment sheet up: the next one is refused.
  service.Script().Push("purchase", ScriptedOutcome::Never());
  // This purchase takes the scripted Never and stays open, so the one after it is answered Busy.
  // Neither makes an order, which is why the count stays at 1 from the first purchase.
  service.LaunchPurchase(kGemPack1);
  service.LaunchPurchase("vantrelle.quillbit.gempack2");
  service.Flush();
  EXPECT_EQ(results.back(), BillingCode::Busy);
  EXPECT_EQ(service.Orders().size(), 1u);

  // Throw: the order is made, its delivery throws on the service's thread and the sheet closes.
  service.Reset();
  service.SetPurchasesListener([this](const BillingResult& result, const std::vector<Order>&) {
    std::lock_guard lock(mutex);
    results.push_back(result.code);
  });
  service.StartConnection(nullptr);
  // Drops the Ok and Busy codes gathered above, so the comparison below sees just the two
  // purchases that follow.
  results.clear();
  service.Script().Push("purchase", ScriptedOutcome::Throw());
  service.LaunchPurchase(kGemPack1);
  service.Flush();
  service.LaunchPurchase(kGemPack1);
  service.Flush();
  // Two purchases, one code: the thrown delivery reports nothing to the listener, yet its order is
  // kept and the count reaches 2.
  EXPECT_EQ(results, std::vector<BillingCode>{BillingCode::Ok});
  EXPECT_EQ(service.Orders().size(), 2u);
}

TEST_F(BillingServiceTest, OrdersAndReceiptsOutliveTheProcessInTheFile) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("purchases.json");
  service.Open(path);
  service.LaunchPurchase(kGemPack1);
  service.Flush();
  // The scripted outcome must be pushed before the launch that is to use it. It applies to this
  // candy pack alone; the gem pack before it was paid normally.
  service.Script().Push("purchase", ScriptedOutcome::Answer("pending"));
  service.LaunchPurchase("vantrelle.quillbit.candypack2");
  service.Flush();
  const auto before = service.Orders();
  ASSERT_EQ(before.size(), 2u);
  service.Consume(before[0].orderId, nullptr);
  service.Flush();

  // Reset followed by Open on the same path plays a restart: what is read afterwards can come from
  // the file alone.
  service.Reset();
  service.Open(path);
  const auto after = service.Orders();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].state, OrderState::Consumed);
  EXPECT_EQ(after[1].state, OrderState::Pending);
  EXPECT_EQ(after[1].receipt, before[1].receipt);
  // Order ids go on from where they were; a completed pending order is listed as paid.
  service.StartConnection(nullptr);
  service.LaunchPurchase(kGemPack1);
  service.Flush();
  ASSERT_TRUE(service.CompletePending(after[1].orderId));
  service.Flush();
  std::vector<std::string> paid;
  // The answer arrives later and writes into a local vector by reference, so the Flush below must
  // finish before paid is read or goes out of scope.
  service.QueryOrders([&paid](const BillingResult&, const std::vector<Order>& orders) {
    for (const Order& order : orders) paid.push_back(order.orderId);
  });
  service.Flush();
  // The first order was consumed and is not listed. The second, completed from pending, keeps its
  // place ahead of the new one, whose number is 3 because two orders were already on file.
  EXPECT_EQ(paid, (std::vector<std::string>{after[1].orderId, "QB.0003"}));

  // An unreadable file starts without orders.
  service.Reset();
  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // Open reads it.
  std::ofstream(path) << "{not json";
  service.Open(path);
  EXPECT_TRUE(service.Orders().empty());
}

}  // namespace
