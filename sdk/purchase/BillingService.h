#pragma once
// The phone's store billing service as the game calls it: connect, query products, launch a
// purchase, consume an order and list the orders paid and not consumed. Every answer comes later,
// from the service's own thread, as a billing library's callbacks and its purchases listener do (the
// game hands them to its main thread itself). Only one purchase runs at a time; a second one launched
// meanwhile is refused as busy.
//
// Products come from "purchase/products" (id, title and price text). Orders and their receipts are
// kept in a file of the data folder once `Open` names it, in memory otherwise (tests).
//
// Scripts (CallScript style, by call name "connect", "products", "purchase", "consume", "orders"):
//   Answer()            the real answer
//   ErrorStatus(.., c)  the call fails with error code c; nothing changes
//   NoNetwork           the call fails as the service is unreachable
//   Empty               a successful answer with no products, no orders or (purchase) no order
//   Never               no answer ever comes (a purchase stays the running one)
//   Late(n)             the real answer, n × `LateSeconds` later
//   Throw               the real call is made, and its delivery throws on the service's thread
// and, for "purchase" only, Answer(text) with text:
//   "cancelled"         the player backed out of the payment sheet
//   "pending"           the order waits for payment until `CompletePending` or `FailPending`
//   "twice"             the paid order is delivered two times
//   "receipt:ID"        the paid order's receipt names the product ID
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/common/CallScript.h"
#include "sdk/common/TaskThread.h"

namespace sdk::purchase {

enum class BillingCode { Ok, Cancelled, Failed, Unavailable, Busy };

struct BillingResult {
  BillingCode code = BillingCode::Ok;
  std::string error;  // the service's error code, for Failed

  bool ok() const { return code == BillingCode::Ok; }
};

enum class OrderState { Pending, Paid, Consumed };

struct Order {
  std::string orderId;
  std::string productId;
  std::int64_t purchaseTime = 0;  // milliseconds since 1970 on the device clock
  OrderState state = OrderState::Pending;
  // JSON text {"orderId", "productId", "purchaseTime"}: what the store signed for the order.
  std::string receipt;
};

struct Product {
  std::string id;
  std::string title;
  std::string price;  // the price text in the store's currency ("₩1,200")
};

using ResultCallback = std::function<void(const BillingResult&)>;
using ProductsCallback = std::function<void(const BillingResult&, const std::vector<Product>&)>;
using OrdersCallback = std::function<void(const BillingResult&, const std::vector<Order>&)>;

class BillingService {
 public:
  static BillingService& Get();

  // ---- What the game calls ----
  // Receives the outcome of every purchase: the launched one, and a pending one that completes or fails.
  void SetPurchasesListener(OrdersCallback listener);
  void StartConnection(ResultCallback done);
  bool IsReady() const;
  // The products among `ids` that the store sells; unknown ids are left out.
  void QueryProducts(std::vector<std::string> ids, ProductsCallback done);
  // The outcome goes to the purchases listener.
  void LaunchPurchase(const std::string& productId);
  void Consume(const std::string& orderId, ResultCallback done);
  // Orders paid and not consumed.
  void QueryOrders(OrdersCallback done);

  // ---- What tests and the program set ----
  LockedCallScript Script() { return LockedCallScript(mutex_, script_); }
  // Keeps the orders in the file at `path` from now on (read when it exists).
  void Open(const std::string& path);
  // A pending order is paid (the listener hears it) or fails with the error code; false when no
  // pending order has that id.
  bool CompletePending(const std::string& orderId);
  bool FailPending(const std::string& orderId, const std::string& code = "payment declined");
  void SetLateSeconds(double seconds);
  // Waits until the service's thread is idle (a Late answer's wait included).
  void Flush();
  // Back to nothing connected, no listener, no script, no orders, in memory.
  void Reset();

  // ---- What was asked and kept ----
  std::vector<Order> Orders() const;
  // Every call in order, as "connect", "products", "purchase ID", "consume ORDER", "orders".
  std::vector<std::string> Calls() const;

  ~BillingService();

 private:
  BillingService();
  struct Outcome;
  Outcome Take(const std::string& call, const std::string& record);
  // Runs `deliver` on the service's thread after the outcome's delay; a Throw outcome throws there
  // instead of delivering, a Never outcome delivers nothing. `settle` runs first, thrown or not.
  void Answer(const Outcome& outcome, std::function<void()> deliver, std::function<void()> settle = {});
  void Wait(double seconds);
  Order NewOrder(const std::string& productId, const std::string& receiptProduct, OrderState state);
  Order* FindOrder(const std::string& orderId);
  void Load();
  void Save() const;
  void Notify(const BillingResult& result, std::vector<Order> orders);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool quitting_ = false;
  CallScript script_;
  OrdersCallback listener_;
  bool connected_ = false;
  bool purchasing_ = false;
  double lateSeconds_ = 1;
  std::string path_;
  std::int64_t nextOrder_ = 1;
  std::vector<Order> orders_;
  std::vector<std::string> calls_;
  // Last, so it ends before the state its tasks use.
  TaskThread thread_;
};

}  // namespace sdk::purchase
