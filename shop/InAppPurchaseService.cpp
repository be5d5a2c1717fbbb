/*
 * Runs real-money purchases against the store's billing service: it connects, fetches the product
 * list, launches a purchase and turns paid orders into profile contents. Billing answers are
 * posted to the main thread, where the service's state is changed. Paid orders arrive either as
 * purchase updates or from a listing made by Restore, and both ways end in GrantOnce, which keeps
 * a stored list of granted order ids so that a repeated order adds nothing. An order is consumed
 * at the store only after its grant has been saved. At most one purchase is open at a time, and
 * its caller is answered through AnswerPurchase.
 */
#include "shop/InAppPurchaseService.h"

#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "profile/UserManager.h"
#include "sdk/purchase/BillingService.h"
#include "shop/InAppItemCV.h"

namespace {

using sdk::purchase::BillingResult;
using sdk::purchase::BillingService;
using sdk::purchase::Order;
using sdk::purchase::OrderState;
using sdk::purchase::Product;

// The billing service answers from its own thread; the work waits for the main thread and finds the
// service there (none, when it is gone by then).
template <typename F>
void OnMain(F work) {
  // The work runs after the billing callback has returned, so it must own what it uses; the
  // callers capture results and orders by value for that reason.
  engine::MainThread::Post([work = std::move(work)] {
    if (InAppPurchaseService* service = InAppPurchaseService::Instance()) work(*service);
  });
}

std::vector<std::string> CatalogueIds() {
  std::vector<std::string> ids;
  // None is left out, as it has no products.
  for (InAppItemType type : {InAppItemType::Cash, InAppItemType::Candy, InAppItemType::Package})
    for (int index = 0; index < InAppItemCV::GetIDOfProductCount(type); ++index)
      ids.push_back(InAppItemCV::GetID(type, index));
  return ids;
}

// Writes the whole list anew, so the set passed in must hold the earlier ids as well as the new
// one.
void SaveGrantedOrders(const std::set<std::string>& ids) {
  engine::CheckedPrefs::SetString(InAppPurchaseService::GrantedOrdersKey,
                                  engine::Json(std::vector<std::string>(ids.begin(), ids.end())).dump());
}

}  // namespace

engine::Ref<InAppPurchaseService> InAppPurchaseService::cache_;

InAppPurchaseService* InAppPurchaseService::Instance() { return engine::CachedInstance(cache_); }

// A missing key is a normal first run and gives an empty set without a warning. Entries that are
// not strings are skipped.
std::set<std::string> InAppPurchaseService::GrantedOrders() {
  std::set<std::string> ids;
  const auto text = engine::CheckedPrefs::TryGetString(GrantedOrdersKey);
  if (!text) {
    if (engine::CheckedPrefs::HasKey(GrantedOrdersKey))
      engine::Log::Warning("Purchase: the granted orders fail their check; read as none");
    return ids;
  }
  const auto list = engine::json::ParseQuietly(*text);
  if (!list || !list->is_array()) {
    engine::Log::Warning("Purchase: the granted orders are unreadable; read as none");
    return ids;
  }
  for (const engine::Json& id : *list)
    if (id.is_string()) ids.insert(id.get<std::string>());
  return ids;
}

void InAppPurchaseService::Start() {
  // The listener is set before connecting, so that orders reported as soon as the connection
  // stands find it in place.
  BillingService::Get().SetPurchasesListener([](const BillingResult& result, const std::vector<Order>& orders) {
    OnMain([result, orders](InAppPurchaseService& service) { service.OnPurchasesUpdated(result, orders); });
  });
  Connect();
}

// Coming back to the foreground is the moment to retry a failed connection or to pick up orders
// that were paid while the game was away.
void InAppPurchaseService::OnApplicationPause(bool paused) {
  if (paused) return;
  if (!connected_) {
    Connect();
    return;
  }
  Restore();
}

void InAppPurchaseService::Connect() {
  // Start and each resume may both ask; the flags keep a second connection from starting while one
  // is open or under way.
  if (connecting_ || connected_) return;
  connecting_ = true;
  BillingService::Get().StartConnection([](const BillingResult& result) {
    OnMain([result](InAppPurchaseService& service) { service.OnConnected(result); });
  });
}

void InAppPurchaseService::OnConnected(const BillingResult& result) {
  connecting_ = false;
  if (!result.ok()) {
    engine::Log::Warning("Purchase: the store is not reachable (" + result.error + ")");
    // Without a connection the store has no product information to give.
    if (!products_) {
      // An answer without a list releases the waiting callers now. As it holds no list, a later
      // successful connection still runs the product query.
      products_ = InAppProductAnswer{};
      AnswerProducts();
    }
    return;
  }
  connected_ = true;
  // The one product query; an answer of no list (no connection at start) is asked again.
  if (!products_ || !products_->products)
    BillingService::Get().QueryProducts(CatalogueIds(), [](const BillingResult& answer, const std::vector<Product>& found) {
      OnMain([answer, found](InAppPurchaseService& service) { service.OnProducts(answer, found); });
    });
  // The first connection can come before the profile, and Restore does nothing without one, so the
  // first listing waits in a coroutine. The flag keeps that coroutine from being started twice.
  if (!restoreStarted_) {
    restoreStarted_ = true;
    StartCoroutine(RestoreOnceProfileLoaded());
  } else {
    Restore();
  }
}

engine::Routine InAppPurchaseService::RestoreOnceProfileLoaded() {
  co_await engine::Until([] { return UserManager::user != nullptr; });
  Restore();
}

void InAppPurchaseService::OnProducts(const BillingResult& result, const std::vector<Product>& found) {
  InAppProductAnswer answer;
  if (!result.ok()) {
    engine::Log::Warning("Purchase: the product query failed (" + result.error + ")");
    answer.error = true;
  } else if (!found.empty()) {
    // Creates the list even if the loop then skips each product, so an empty list stays distinct
    // from no list. When the store finds nothing, no list is made and error stays unset.
    answer.products.emplace();
    for (const Product& product : found) {
      const InAppItemType type = InAppItemCV::GetItemType(product.id);
      if (type == InAppItemType::None) continue;
      answer.products->push_back({type, InAppItemCV::GetItemIndex(product.id), product.title, product.price});
    }
  }
  products_ = std::move(answer);
  AnswerProducts();
}

void InAppPurchaseService::Products(ProductsCallback callback, engine::Object* caller) {
  if (!callback) return;
  // The flag records whether a caller was given at all, which a null pointer alone could not tell
  // from a caller that has since gone.
  productWaiters_.emplace_back(std::move(callback), Caller{caller, caller != nullptr});
  // With an answer at hand the callback runs before this method returns; otherwise it waits for
  // OnProducts or a failed connection.
  if (products_) AnswerProducts();
}

void InAppPurchaseService::AnswerProducts() {
  // A callback may ask again; what it adds waits for the next round.
  auto waiters = std::move(productWaiters_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly. Callers must have
  // set products_ before coming here, as it is dereferenced below.
  productWaiters_.clear();
  for (auto& [callback, caller] : waiters)
    if (!caller.Gone()) callback(*products_);
}

void InAppPurchaseService::Purchase(const std::string& id, PurchaseCallback callback, engine::Object* caller) {
  // A refusal answers false before Purchase returns and leaves an already open purchase untouched.
  // The lambda uses the callback by reference, so it must not be called after the move below.
  auto refuse = [&](const std::string& why) {
    engine::Log::Warning("Purchase: " + id + " not bought: " + why);
    if (callback) callback(false);
  };
  if (waiting_) return refuse("another purchase is open");
  if (!UserManager::user) return refuse("no profile is loaded");
  if (!connected_) return refuse("the store is not reachable");
  if (InAppItemCV::GetItemType(id) == InAppItemType::None) return refuse("not a product of the game");
  // Recorded before the launch, as the store's answer is matched to the open purchase by this
  // product id.
  waiting_ = Waiting{id, std::move(callback), Caller{caller, caller != nullptr}};
  BillingService::Get().LaunchPurchase(id);
}

void InAppPurchaseService::AnswerPurchase(bool success) {
  if (!waiting_) return;
  // Moved out and cleared before the callback runs, so the callback can start the next purchase at
  // once and a second answer finds nothing open.
  Waiting waiting = std::move(*waiting_);
  waiting_.reset();
  if (waiting.callback && !waiting.caller.Gone()) waiting.callback(success);
}

void InAppPurchaseService::OnPurchasesUpdated(const BillingResult& result, const std::vector<Order>& orders) {
  if (!result.ok()) {
    engine::Log::Info("Purchase: the purchase ended without payment (" + result.error + ")");
    // A failed pending order of another product leaves the open purchase waiting.
    bool asked = orders.empty();
    for (const Order& order : orders) asked = asked || (waiting_ && order.productId == waiting_->productId);
    if (asked) AnswerPurchase(false);
    return;
  }
  bool answered = false;
  bool pending = false;
  for (const Order& order : orders) {
    const bool asked = waiting_ && order.productId == waiting_->productId;
    if (order.state == OrderState::Pending) {
      // Paid later or never: the purchase answers then.
      pending = pending || asked;
      continue;
    }
    const Grant grant = GrantOnce(order);
    // An order granted before also counts as success, as the player already has its contents; only
    // a refused one does not.
    if (asked && grant != Grant::Refused) {
      AnswerPurchase(true);
      answered = true;
    }
  }
  // Without the answered flag, a new purchase started inside the callback above would be closed
  // here as failed.
  if (!answered && !pending) AnswerPurchase(false);
}

void InAppPurchaseService::Restore() {
  if (!connected_ || !UserManager::user) return;
  BillingService::Get().QueryOrders([](const BillingResult& result, const std::vector<Order>& orders) {
    OnMain([result, orders](InAppPurchaseService& service) { service.OnOrders(result, orders); });
  });
}

void InAppPurchaseService::OnOrders(const BillingResult& result, const std::vector<Order>& orders) {
  if (!result.ok()) {
    engine::Log::Warning("Purchase: the paid orders could not be listed (" + result.error + ")");
    return;
  }
  for (const Order& order : orders) {
    // Pending orders are passed over; once paid, a later listing brings them here.
    if (order.state != OrderState::Paid) continue;
    const Grant grant = GrantOnce(order);
    // The answer of an open purchase may have been lost; its order settles it.
    if (grant != Grant::Refused && waiting_ && order.productId == waiting_->productId) AnswerPurchase(true);
  }
}

// The one place where an order becomes goods. It checks the receipt, then the list of granted ids,
// then the profile, and only then saves and consumes.
InAppPurchaseService::Grant InAppPurchaseService::GrantOnce(const Order& order) {
  const auto receipt = engine::json::ParseQuietly(order.receipt);
  const std::string receiptProduct = receipt && receipt->is_object() ? engine::json::GetString(*receipt, "productId") : "";
  const std::string receiptOrder = receipt && receipt->is_object() ? engine::json::GetString(*receipt, "orderId") : "";
  const InAppItemType type = InAppItemCV::GetItemType(receiptProduct);
  // The receipt must name a product of the catalogue and agree with the order on both product and
  // order id. An unreadable receipt gives no product and is refused here as well.
  if (type == InAppItemType::None || receiptProduct != order.productId || receiptOrder != order.orderId) {
    engine::Log::Error("Purchase: order " + order.orderId + " of " + order.productId + " has a receipt for \"" +
                       receiptProduct + "\"; nothing granted");
    return Grant::Refused;
  }
  std::set<std::string> granted = GrantedOrders();
  // Tested before the profile, so a granted order whose consumption failed can be finished even
  // while no profile is loaded.
  if (granted.count(order.orderId)) {
    engine::Log::Info("Purchase: order " + order.orderId + " was granted before; nothing more");
    Consume(order.orderId);
    return Grant::GrantedBefore;
  }
  if (!UserManager::user) {
    // Kept by the store; granted once a profile is loaded.
    engine::Log::Warning("Purchase: order " + order.orderId + " waits for a profile");
    return Grant::Refused;
  }
  {
    // The order's id and the profile's new contents reach the file together or not at all.
    engine::Prefs::Batch batch;
    granted.insert(order.orderId);
    SaveGrantedOrders(granted);
    UserManager::AddInAppItem(type, InAppItemCV::GetItemIndex(receiptProduct), nullptr);
  }
  engine::Log::Info("Purchase: order " + order.orderId + " of " + order.productId + " granted");
  // The batch's scope has ended by now, so the grant is stored before the store is told to forget
  // the order. In the reverse order, a stop in between would lose a paid product.
  Consume(order.orderId);
  return Grant::Granted;
}

void InAppPurchaseService::Consume(const std::string& orderId) {
  // The order id is captured by value, as the answer comes after this method has returned.
  BillingService::Get().Consume(orderId, [orderId](const BillingResult& result) {
    if (result.ok()) return;
    // Still granted once: the next listing finds it among the granted orders and consumes it then.
    OnMain([orderId, error = result.error](InAppPurchaseService&) {
      engine::Log::Warning("Purchase: order " + orderId + " not consumed (" + error + ")");
    });
  });
}
