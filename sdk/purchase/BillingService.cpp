/*
 * Acts as a store's billing service that sells products, tracks each order as pending, paid or
 * consumed, and saves the orders to a file. A scripted request gets its outcome from Take, changes
 * state under mutex_ on the calling thread, then passes its callback to Answer, which runs it
 * later on thread_. Purchase news goes to the one listener through Notify; other requests answer
 * the callback they were given. Open loads saved orders, and StartConnection must succeed before
 * products, purchases, consuming or order queries work.
 */
#include "sdk/purchase/BillingService.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/DateTime.h"
#include "engine/DeviceClock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace sdk::purchase {
namespace {

constexpr const char* kProductsPath = "purchase/products";

// These names are stored in the order file and read back by StateFromName, so both must change
// together. A name unknown there loads as pending.
const char* StateName(OrderState state) {
  switch (state) {
    case OrderState::Pending: return "pending";
    case OrderState::Paid: return "paid";
    case OrderState::Consumed: return "consumed";
  }
  return "pending";
}

OrderState StateFromName(const std::string& name) {
  if (name == "paid") return OrderState::Paid;
  if (name == "consumed") return OrderState::Consumed;
  return OrderState::Pending;
}

// Reads the resource again on each call. Without a usable list it logs an error and returns
// nothing, which makes every purchase end as "item unavailable".
std::vector<Product> ShippedProducts() {
  std::vector<Product> products;
  const auto text = engine::Resources::LoadText(kProductsPath);
  const auto data = text ? engine::json::Parse(*text, kProductsPath) : std::nullopt;
  if (!data || !engine::json::Get(*data, "products").is_array()) {
    engine::Log::Error("Billing: no product list in purchase/products");
    return products;
  }
  for (const engine::Json& row : engine::json::Get(*data, "products"))
    products.push_back({engine::json::GetString(row, "id"), engine::json::GetString(row, "title"),
                        engine::json::GetString(row, "price")});
  return products;
}

// Expects an outcome that IsRefusal accepts: NoNetwork becomes Unavailable, and an ErrorStatus
// becomes Failed with the scripted code as its message.
BillingResult Refusal(const ScriptedOutcome& outcome) {
  if (outcome.kind == ScriptedOutcomeKind::NoNetwork) return {BillingCode::Unavailable, "service unavailable"};
  return {BillingCode::Failed, outcome.code};
}

bool IsRefusal(const std::optional<ScriptedOutcome>& outcome) {
  return outcome && (outcome->kind == ScriptedOutcomeKind::ErrorStatus || outcome->kind == ScriptedOutcomeKind::NoNetwork);
}

}  // namespace

// The script's decision for one request, taken once and used both for the state change and for the
// delivery, so the two agree.
struct BillingService::Outcome {
  std::optional<ScriptedOutcome> scripted;

  bool Is(ScriptedOutcomeKind kind) const { return scripted && scripted->kind == kind; }
  bool Refused() const { return IsRefusal(scripted); }
  // The text of an Answer(text) script; empty for the real answer.
  std::string Text() const { return Is(ScriptedOutcomeKind::Answer) ? scripted->message : std::string(); }
};

BillingService& BillingService::Get() {
  static BillingService service;
  return service;
}

// Whatever a task throws, whether a scripted Throw or an error from a callback, ends up here as a
// log line.
BillingService::BillingService()
    : thread_([](const std::exception& error) { engine::Log::Error(std::string("Billing: ") + error.what()); }) {}

BillingService::~BillingService() {
  // A Late answer still waiting must not hold the program's exit.
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that Wait cannot miss the wake-up between testing the flag and going
    // to sleep.
    quitting_ = true;
  }
  wake_.notify_all();
}

// Holds up the worker thread, so answers queued behind a late one wait as well. The lock is
// released while it sleeps, which lets other threads keep using the service; once quitting_ is set
// it returns at once.
void BillingService::Wait(double seconds) {
  if (seconds <= 0) return;
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return quitting_; });
}

// Recording and taking the outcome under one lock keeps the call list in the same order as the
// outcomes. The script is asked by the bare name "purchase", while the record also carries the
// product id.
BillingService::Outcome BillingService::Take(const std::string& call, const std::string& record) {
  std::lock_guard lock(mutex_);
  calls_.push_back(record);
  return {script_.Next(call)};
}

// Must be called without mutex_, which the Late branch locks. With Never, neither deliver nor
// settle runs.
void BillingService::Answer(const Outcome& outcome, std::function<void()> deliver, std::function<void()> settle) {
  if (outcome.Is(ScriptedOutcomeKind::Never)) return;
  double delay = 0;
  if (outcome.Is(ScriptedOutcomeKind::Late)) {
    std::lock_guard lock(mutex_);
    // With the reset value of 1 second, Late(3) waits 3 seconds.
    delay = lateSeconds_ * outcome.scripted->polls;
  }
  const bool throws = outcome.Is(ScriptedOutcomeKind::Throw);
  const std::string what = throws ? outcome.scripted->code : std::string();
  thread_.Post([this, delay, throws, what, deliver = std::move(deliver), settle = std::move(settle)] {
    Wait(delay);
    // Settling comes first, so a purchase is released even when the script throws, and a listener
    // can start the next purchase from inside its callback.
    if (settle) settle();
    if (throws) throw std::runtime_error(what);
    deliver();
  });
}

void BillingService::SetPurchasesListener(OrdersCallback listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void BillingService::StartConnection(ResultCallback done) {
  const Outcome outcome = Take("connect", "connect");
  BillingResult result;
  if (outcome.Refused()) {
    result = Refusal(*outcome.scripted);
  } else {
    std::lock_guard lock(mutex_);
    // Takes effect at once, before the callback arrives. A Never, Late or Throw outcome also
    // connects and alters only the callback.
    connected_ = true;
  }
  Answer(outcome, [done = std::move(done), result] {
    if (done) done(result);
  });
}

bool BillingService::IsReady() const {
  std::lock_guard lock(mutex_);
  return connected_;
}

void BillingService::QueryProducts(std::vector<std::string> ids, ProductsCallback done) {
  const Outcome outcome = Take("products", "products");
  BillingResult result;
  std::vector<Product> found;
  if (outcome.Refused()) {
    result = Refusal(*outcome.scripted);
  } else if (!IsReady()) {
    result = {BillingCode::Unavailable, "not connected"};
  } else if (!outcome.Is(ScriptedOutcomeKind::Empty)) {
    const std::vector<Product> shipped = ShippedProducts();
    // Results follow the order of the requested ids; an unknown id is skipped and a repeated one
    // gives its product again.
    for (const std::string& id : ids)
      for (const Product& product : shipped)
        if (product.id == id) found.push_back(product);
  }
  Answer(outcome, [done = std::move(done), result, found = std::move(found)] {
    if (done) done(result, found);
  });
}

// Needs mutex_ held, as it advances nextOrder_. The number is padded to four digits and grows
// beyond them: 7 gives "QB.0007" and 12345 gives "QB.12345".
Order BillingService::NewOrder(const std::string& productId, const std::string& receiptProduct, OrderState state) {
  Order order;
  char id[32];
  std::snprintf(id, sizeof id, "QB.%04lld", static_cast<long long>(nextOrder_++));
  order.orderId = id;
  order.productId = productId;
  const engine::DateTime epoch(1970, 1, 1);
  // With ticks of 100 ns, 10000 ticks make one millisecond, so this is milliseconds since 1970.
  order.purchaseTime = (engine::DeviceClock::UtcNow().Ticks() - epoch.Ticks()) / 10000;
  order.state = state;
  // The receipt has its own product id, which a script can make differ from the order's.
  order.receipt = engine::Json{{"orderId", order.orderId}, {"productId", receiptProduct},
                               {"purchaseTime", order.purchaseTime}}
                      .dump();
  return order;
}

// Decides the result and stores the order under the lock, then delivers outside it. The checks run
// in a fixed order, and the first that applies wins: running purchase, connection, scripted
// refusal, unknown product, cancellation.
void BillingService::LaunchPurchase(const std::string& productId) {
  const Outcome outcome = Take("purchase", "purchase " + productId);
  BillingResult result;
  std::vector<Order> delivered;
  {
    std::lock_guard lock(mutex_);
    const std::string text = outcome.Text();
    bool known = false;
    for (const Product& product : ShippedProducts()) known = known || product.id == productId;
    // Posted directly instead of through Answer with a settle step, which would clear purchasing_
    // while the first purchase is still running.
    if (purchasing_) {
      result = {BillingCode::Busy, "a purchase is running"};
      // The running purchase keeps its own answer; this one is refused at once.
      thread_.Post([this, result] { Notify(result, {}); });
      return;
    }
    if (!connected_) {
      result = {BillingCode::Unavailable, "not connected"};
    } else if (outcome.Refused()) {
      result = Refusal(*outcome.scripted);
    } else if (!known) {
      result = {BillingCode::Failed, "item unavailable"};
    } else if (text == "cancelled") {
      result = {BillingCode::Cancelled, ""};
    } else if (!outcome.Is(ScriptedOutcomeKind::Empty) && !outcome.Is(ScriptedOutcomeKind::Never)) {
      const bool pending = text == "pending";
      // "receipt:" is 8 characters long, so the text "receipt:gem_2" on a purchase of "gem_1"
      // keeps the order on "gem_1" while its receipt names "gem_2".
      const std::string receiptProduct = text.rfind("receipt:", 0) == 0 ? text.substr(8) : productId;
      // The order exists and is saved before anything is delivered. After a scripted Throw the
      // listener hears nothing, yet QueryOrders still finds the paid order.
      orders_.push_back(NewOrder(productId, receiptProduct, pending ? OrderState::Pending : OrderState::Paid));
      delivered.push_back(orders_.back());
      if (text == "twice") delivered.push_back(orders_.back());
      Save();
    }
    // The payment sheet stays up until the answer goes out; a lost request leaves it up for good.
    purchasing_ = true;
  }
  // The first delivery has no settle step, so purchasing_ stays set until the second one goes out.
  if (delivered.size() == 2) {
    // The same paid order twice, as two separate deliveries.
    Answer(outcome, [this, result, first = delivered[0]] { Notify(result, {first}); });
    delivered.pop_back();
  }
  Answer(
      outcome, [this, result, delivered] { Notify(result, delivered); },
      [this] {
        std::lock_guard lock(mutex_);
        purchasing_ = false;
      });
}

// The listener is looked up at delivery, so one set after the request still gets the answer. It is
// copied and called without the lock because it may call back into the service, for example to
// consume the order.
void BillingService::Notify(const BillingResult& result, std::vector<Order> orders) {
  OrdersCallback listener;
  {
    std::lock_guard lock(mutex_);
    listener = listener_;
  }
  if (listener) listener(result, orders);
}

// The caller must hold mutex_. The pointer leads into orders_ and is void once an order is added
// or removed.
Order* BillingService::FindOrder(const std::string& orderId) {
  for (Order& order : orders_)
    if (order.orderId == orderId) return &order;
  return nullptr;
}

// Returns false for an unknown order or one that is no longer pending, so a second call changes
// nothing. The listener gets a copy, which later changes to orders_ cannot touch.
bool BillingService::CompletePending(const std::string& orderId) {
  Order paid;
  {
    std::lock_guard lock(mutex_);
    Order* order = FindOrder(orderId);
    if (!order || order->state != OrderState::Pending) return false;
    order->state = OrderState::Paid;
    paid = *order;
    Save();
  }
  thread_.Post([this, paid] { Notify({}, {paid}); });
  return true;
}

bool BillingService::FailPending(const std::string& orderId, const std::string& code) {
  Order failed;
  {
    std::lock_guard lock(mutex_);
    Order* order = FindOrder(orderId);
    if (!order || order->state != OrderState::Pending) return false;
    // Copied before the erase, which makes the pointer void. The listener receives the order still
    // marked pending, along with the Failed result.
    failed = *order;
    std::erase_if(orders_, [&](const Order& kept) { return kept.orderId == orderId; });
    Save();
  }
  thread_.Post([this, failed, code] { Notify({BillingCode::Failed, code}, {failed}); });
  return true;
}

void BillingService::Consume(const std::string& orderId, ResultCallback done) {
  const Outcome outcome = Take("consume", "consume " + orderId);
  BillingResult result;
  {
    std::lock_guard lock(mutex_);
    Order* order = FindOrder(orderId);
    if (outcome.Refused()) {
      result = Refusal(*outcome.scripted);
    } else if (!connected_) {
      result = {BillingCode::Unavailable, "not connected"};
    } else if (!order || order->state != OrderState::Paid) {
      result = {BillingCode::Failed, "item not owned"};
    } else {
      // Done and saved before the callback, so the order stays consumed even if the script drops
      // the answer. A second attempt gets "item not owned".
      order->state = OrderState::Consumed;
      Save();
    }
  }
  Answer(outcome, [done = std::move(done), result] {
    if (done) done(result);
  });
}

void BillingService::QueryOrders(OrdersCallback done) {
  const Outcome outcome = Take("orders", "orders");
  BillingResult result;
  std::vector<Order> paid;
  {
    std::lock_guard lock(mutex_);
    if (outcome.Refused()) {
      result = Refusal(*outcome.scripted);
    } else if (!connected_) {
      result = {BillingCode::Unavailable, "not connected"};
    } else if (!outcome.Is(ScriptedOutcomeKind::Empty)) {
      // Pending and consumed orders are left out. A paid order keeps coming back here until it is
      // consumed, so a purchase whose delivery was lost can be picked up again.
      for (const Order& order : orders_)
        if (order.state == OrderState::Paid) paid.push_back(order);
    }
  }
  Answer(outcome, [done = std::move(done), result, paid = std::move(paid)] {
    if (done) done(result, paid);
  });
}

void BillingService::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  path_ = path;
  Load();
}

// Needs mutex_ held. Orders and counter are cleared first, so a missing or unreadable file leaves
// an empty service numbering from 1.
void BillingService::Load() {
  orders_.clear();
  nextOrder_ = 1;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  const auto data = engine::json::ParseQuietly(text.str());
  if (!data || !data->is_object()) {
    engine::Log::Warning("Billing: the order file is unreadable; starting without orders: " + path_);
    return;
  }
  // Continues the saved numbering, so removed orders do not free their ids; a value below 1 is
  // raised to 1.
  nextOrder_ = std::max<std::int64_t>(1, engine::json::GetLong(*data, "next", 1));
  const engine::Json& orders = engine::json::Get(*data, "orders");
  if (!orders.is_array()) return;
  for (const engine::Json& row : orders)
    orders_.push_back({engine::json::GetString(row, "orderId"), engine::json::GetString(row, "productId"),
                       engine::json::GetLong(row, "purchaseTime"), StateFromName(engine::json::GetString(row, "state")),
                       engine::json::GetString(row, "receipt")});
}

// Called with mutex_ held. Without a path the orders live in memory only. A failed write or rename
// is logged and not reported to the caller.
void BillingService::Save() const {
  if (path_.empty()) return;
  engine::Json orders = engine::Json::array();
  for (const Order& order : orders_)
    orders.push_back({{"orderId", order.orderId},
                      {"productId", order.productId},
                      {"purchaseTime", order.purchaseTime},
                      {"state", StateName(order.state)},
                      {"receipt", order.receipt}});
  // Written aside and renamed, so a cut-off write never leaves half a file.
  const std::string temporary = path_ + ".tmp";
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << engine::Json{{"next", nextOrder_}, {"orders", orders}}.dump();
    if (!out) {
      engine::Log::Warning("Billing: orders not written: " + path_);
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path_, error);
  if (error) engine::Log::Warning("Billing: orders not written: " + path_);
}

void BillingService::SetLateSeconds(double seconds) {
  std::lock_guard lock(mutex_);
  lateSeconds_ = seconds;
}

// Also sits out the delays of late answers, since they sleep on the same thread.
void BillingService::Flush() { thread_.WaitIdle(); }

void BillingService::Reset() {
  // Comes before the lock because queued answers need mutex_ to finish; holding it here would
  // block both sides for good.
  thread_.WaitIdle();
  std::lock_guard lock(mutex_);
  script_.Clear();
  listener_ = {};
  connected_ = false;
  purchasing_ = false;
  lateSeconds_ = 1;
  // Forgetting the path before the orders go leaves the file on disk as it was, ready for another
  // Open.
  path_.clear();
  nextOrder_ = 1;
  orders_.clear();
  calls_.clear();
}

std::vector<Order> BillingService::Orders() const {
  std::lock_guard lock(mutex_);
  return orders_;
}

std::vector<std::string> BillingService::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace sdk::purchase
