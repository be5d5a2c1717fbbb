#pragma once
// The game's door to the phone's store billing service: the product information the store's rows
// and offers show, and real-money purchases. It lives from the loading scene on.
//
// A paid order is granted through `UserManager::AddInAppItem` before its success is reported, and
// exactly once: the ids of granted orders are kept in a checked stored setting written in the same
// commit as the grant, and every granted order is consumed. Orders paid but never granted (an answer
// lost, the game closed during the payment) are granted once the profile is loaded and on every
// resume. The billing service answers from its own thread; its answers are handled here on the main
// thread, in order. A caller destroyed before its answer comes gets none; a grant still happens.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shop/InAppItemType.h"

namespace sdk::purchase {
struct BillingResult;
struct Order;
struct Product;
}  // namespace sdk::purchase

// One product as the store sells it, with its title and price in the player's store currency.
struct InAppProductInfo {
  InAppItemType type = InAppItemType::None;
  int product_index = 0;
  std::string local_title;
  std::string local_price;
};

// The answer of the product query: the records; no list when the store has no product information
// (no connection to it); `error` when the query failed.
struct InAppProductAnswer {
  std::optional<std::vector<InAppProductInfo>> products;
  bool error = false;
};

class InAppPurchaseService : public engine::Component {
 public:
  static InAppPurchaseService* Instance();

  // The checked stored setting with the ids of the orders granted so far (a JSON list).
  static constexpr const char* GrantedOrdersKey = "InAppGrantedOrders";

  using ProductsCallback = std::function<void(const InAppProductAnswer&)>;
  using PurchaseCallback = std::function<void(bool success)>;

  void Start() override;
  void OnApplicationPause(bool paused) override;

  // The product information of the one query made at start: at once when it has come, else when it
  // comes. With `caller`, nothing is answered once the caller is destroyed.
  void Products(ProductsCallback callback, engine::Object* caller = nullptr);
  // Buys the product with the store id. True once the order is paid and granted; false when it is
  // cancelled, fails, or another purchase is still open. A pending order answers when it completes.
  void Purchase(const std::string& id, PurchaseCallback callback, engine::Object* caller = nullptr);
  bool IsPurchasing() const { return static_cast<bool>(waiting_); }
  // Grants every order paid and not consumed that was not granted before.
  void Restore();

  // The ids of the orders granted so far.
  static std::set<std::string> GrantedOrders();

 private:
  // Who asked; an answer to a caller given and gone since is dropped.
  struct Caller {
    engine::Ref<engine::Object> ref;
    bool given = false;
    bool Gone() const { return given && !ref; }
  };
  struct Waiting {
    std::string productId;
    PurchaseCallback callback;
    Caller caller;
  };
  enum class Grant { Granted, GrantedBefore, Refused };

  void Connect();
  void OnConnected(const sdk::purchase::BillingResult& result);
  void OnProducts(const sdk::purchase::BillingResult& result, const std::vector<sdk::purchase::Product>& products);
  void OnPurchasesUpdated(const sdk::purchase::BillingResult& result, const std::vector<sdk::purchase::Order>& orders);
  void OnOrders(const sdk::purchase::BillingResult& result, const std::vector<sdk::purchase::Order>& orders);
  // Grants a paid order unless it was granted before or its receipt does not hold; consumes it when
  // granted now or before.
  Grant GrantOnce(const sdk::purchase::Order& order);
  void Consume(const std::string& orderId);
  void AnswerPurchase(bool success);
  void AnswerProducts();
  engine::Routine RestoreOnceProfileLoaded();

  bool connecting_ = false;
  bool connected_ = false;
  bool restoreStarted_ = false;
  std::optional<InAppProductAnswer> products_;
  std::vector<std::pair<ProductsCallback, Caller>> productWaiters_;
  std::optional<Waiting> waiting_;
  static engine::Ref<InAppPurchaseService> cache_;
};
