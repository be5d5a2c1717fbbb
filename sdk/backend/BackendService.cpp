/*
 * Answers the game's calls and the operator's from one database. Handle takes a Lease, finds the
 * handler by the call's name, turns the session token into an account and runs the handler, again
 * if the database reports a conflict; bulky JSON is left to a finish step that runs once the lease
 * is gone. Operator methods come in beside that path under an OperatorScope. Both share the
 * storage switch, the settings rows, the chat object and liveTokens_, which links sessions to the
 * event listener. Refusals are returned as results, and writes that belong together share a
 * Transaction.
 */
#include "sdk/backend/BackendService.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendDatabase.h"
#include "sdk/backend/BackendText.h"

namespace sdk {
namespace {

using engine::Json;
namespace json = engine::json;

// These are names a client may send, not database tables of their own: a name that passes
// CheckPrivateTable or CheckPublicTable is bound as the value of the tbl column in private_rows or
// public_rows.
constexpr std::array<const char*, 6> kPrivateTables = {"User", "Pet", "Dictionary", "Stage", "Skin", "Score"};
constexpr std::array<const char*, 1> kPublicTables = {"PublicUserInfo"};
constexpr std::array<const char*, 3> kProviders = {"Google", "Facebook", "Apple"};
constexpr std::array<const char*, 3> kCountries = {"South Korea", "China", "United States"};
// The service puts these three beside the player's columns when it answers, so a player's column
// of the same name would collide with them; CheckParams refuses it.
constexpr const char* kReservedColumns[] = {"inDate", "owner_inDate", "updatedAt"};

BackendResult BadRequest(const std::string& message) {
  return BackendResult::Fail("400", "BadParameterException", message);
}
BackendResult NotFound(const std::string& message) { return BackendResult::Fail("404", "NotFoundException", message); }
BackendResult Forbidden(const std::string& message) { return BackendResult::Fail("403", "ForbiddenException", message); }
BackendResult Duplicate(const std::string& message) {
  return BackendResult::Fail("409", "DuplicatedParameterException", message);
}
BackendResult TooLarge(const std::string& message) { return BackendResult::Fail("413", "TooLargeException", message); }
// An operator call: one at a time, and no read left open when it returns.
class OperatorScope {
 public:
  // The mutex is recursive, so an operator call may run inside another, as the seed's calls do
  // under UnderSchemaLock.
  OperatorScope(std::recursive_mutex& mutex, BackendStorage& database) : lock_(mutex), database_(database) {}
  // The body runs before lock_ is destroyed, so the reads are closed while the mutex is still
  // held.
  ~OperatorScope() { database_.Release(); }
  OperatorScope(const OperatorScope&) = delete;
  OperatorScope& operator=(const OperatorScope&) = delete;

 private:
  std::lock_guard<std::recursive_mutex> lock_;
  BackendStorage& database_;
};

// The answer to an insert: the new row's id in the body and in the result.
BackendResult Created(const std::string& id) {
  BackendResult result = BackendResult::Ok({{"inDate", id}}, "201");
  result.inDate = id;
  return result;
}
// The failure answer for a write that did not go through. Where a duplicate is possible, callers
// test IsConstraintViolation first, so that a taken name or id gets 409 and not this 500.
BackendResult Stored() { return BackendResult::Fail("500", "DatabaseException", "the service could not store that"); }

// Each item is compared with a std::string, so the text decides and not the pointer; upper and
// lower case differ.
template <std::size_t N>
bool OneOf(const std::string& value, const std::array<const char*, N>& list) {
  return std::any_of(list.begin(), list.end(), [&](const char* item) { return value == item; });
}

// A table name from the fixed lists, or the refusal.
std::optional<BackendResult> CheckPrivateTable(const std::string& table) {
  if (table.empty()) return BadRequest("the table name is empty");
  if (!OneOf(table, kPrivateTables)) return BadRequest("no such table");
  return std::nullopt;
}
std::optional<BackendResult> CheckPublicTable(const std::string& table) {
  if (table.empty()) return BadRequest("the table name is empty");
  if (!OneOf(table, kPublicTables)) return BadRequest("no such table");
  return std::nullopt;
}

// An estimate of a value's size: names and texts count their bytes, and numbers, bools and nulls
// count a flat 8. {"pets": "abc", "gold": 5} gives 4 + 3 + 4 + 8 = 19. In a list the index counts
// as the name, so item 0 adds one byte for "0".
std::size_t ValueBytes(const Json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().size();
  if (value.is_object() || value.is_array()) {
    std::size_t total = 0;
    for (const auto& [key, inner] : value.items()) total += key.size() + ValueBytes(inner);
    return total;
  }
  return 8;
}

// Row parameters: an object of column -> text, number or bool, within the size limit.
std::optional<BackendResult> CheckParams(const Json& params) {
  if (!params.is_object() || params.empty()) return BadRequest("params must be an object of columns");
  // The cap is on the columns of one call; the size limit is what bounds a stored row that grows
  // over several updates.
  if (params.size() > 32) return BadRequest("too many columns");
  for (const auto& [key, value] : params.items()) {
    // A column name can later become part of a JSON path, as in PublicQuery, so it has to be a
    // plain identifier.
    if (!BackendText::IsIdentifier(key)) return BadRequest("bad column name");
    for (const char* reserved : kReservedColumns)
      if (key == reserved) return BadRequest("the column " + key + " is the service's");
    // Null, lists and objects stop here, so TypedCell has just text, bool and number to tell apart
    // when it stores a row.
    if (!(value.is_string() || value.is_number() || value.is_boolean())) return BadRequest("bad value of " + key);
    if (value.is_string() && !BackendText::IsValidUtf8(value.get_ref<const std::string&>()))
      return BadRequest("the value of " + key + " is not UTF-8 text");
  }
  if (ValueBytes(params) > BackendService::MaxValueBytes) return TooLarge("the row is larger than the limit");
  return std::nullopt;
}

// Wraps a value in an object that names its type, going down through objects and lists. The list
// [1, "a"] becomes {"L": [...]} with both items wrapped in turn, and null becomes {"NULL": true}.
Json Typed(const Json& value) {
  if (value.is_string()) return json::S(value.get_ref<const std::string&>());
  if (value.is_boolean()) return json::Bool(value.get<bool>());
  // Integers are asked for before numbers in general: is_number is true for them too, and a trip
  // through double would lose digits above 2^53.
  if (value.is_number_integer()) return json::N(value.get<std::int64_t>());
  if (value.is_number()) return json::N(value.get<double>());
  if (value.is_null()) return Json{{"NULL", true}};
  if (value.is_object()) {
    Json inner = Json::object();
    for (const auto& [key, item] : value.items()) inner[key] = Typed(item);
    return json::M(inner);
  }
  Json list = Json::array();
  for (const auto& item : value) list.push_back(Typed(item));
  return Json{{"L", list}};
}

// Parsing runs without exceptions. Text that does not parse gives an empty object, so a damaged
// row reads as one without columns and the rest of the answer survives.
Json ParseStored(const std::string& text) {
  Json parsed = Json::parse(text, nullptr, false);
  return parsed.is_discarded() ? Json::object() : parsed;
}

Json TypedRow(const std::string& dataText, const std::string& inDate, const std::string& owner,
              const std::string& updatedAt) {
  Json row = Json::object();
  const Json data = ParseStored(dataText);
  for (const auto& [key, value] : data.items()) row[key] = Typed(value);
  // Set after the stored columns, so the service's own values win should the data hold the same
  // names.
  row["inDate"] = json::S(inDate);
  row["owner_inDate"] = json::S(owner);
  row["updatedAt"] = json::S(updatedAt);
  return row;
}

std::optional<BackendResult> CheckNicknameText(const std::string& name) {
  if (name.empty()) return BadRequest("the nickname is empty");
  // Validity is tested before Length is asked, so the count is taken on well-formed text.
  if (!BackendText::IsValidUtf8(name) || BackendText::HasControlCharacters(name))
    return BadRequest("the nickname holds characters that are not allowed");
  if (BackendText::Length(name) > static_cast<std::size_t>(BackendService::MaxNicknameLength))
    return BadRequest("the nickname is too long");
  if (name.front() == ' ' || name.back() == ' ') return BadRequest("the nickname starts or ends with a space");
  return std::nullopt;
}

// The limit is in bytes, not characters: a Korean syllable takes three bytes in UTF-8, so 128
// bytes hold 42 of them. The text in "what" opens each message, as in "the id is empty".
std::optional<BackendResult> CheckPlainText(const std::string& text, std::size_t maxBytes, const char* what) {
  if (text.empty()) return BadRequest(std::string(what) + " is empty");
  if (text.size() > maxBytes) return TooLarge(std::string(what) + " is too long");
  if (!BackendText::IsValidUtf8(text) || BackendText::HasControlCharacters(text))
    return BadRequest(std::string(what) + " holds characters that are not allowed");
  return std::nullopt;
}

// A dot is accepted only right after a digit, and the text has to end on one. "1.5.2" passes with
// two dots counted; "1" has no dot, ".5" and "1..5" have a dot without a digit before it, and "1."
// ends on the dot, so these four fail.
bool IsVersionText(const std::string& text) {
  if (text.empty() || text.size() > 32) return false;
  int parts = 0;
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && digit) {
      ++parts;
      digit = false;
    } else {
      return false;
    }
  }
  return digit && parts >= 1;
}

// Raised with every change of the tables below; the version row tells an older database from a newer one.
constexpr int kSchemaVersion = 1;
// IF NOT EXISTS lets this run on a database that has the tables already. Much of the service's
// correctness under races sits in the UNIQUE and PRIMARY KEY clauses: one nickname per account,
// one use of a coupon, one receipt of a post, one public row per table. Handlers insert and look
// for a violation instead of trusting an earlier read. NULLs do not collide in a UNIQUE column, so
// many accounts can be without a nickname. Lists are ordered by the rising seq, not by the time
// texts.
const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS schema_version(id INTEGER PRIMARY KEY, version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_hash TEXT PRIMARY KEY, account TEXT NOT NULL, last_use_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account);
CREATE TABLE IF NOT EXISTS notifications(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, note TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS notifications_account ON notifications(account, seq);
CREATE TABLE IF NOT EXISTS ids(n INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(
  in_date TEXT PRIMARY KEY,
  custom_id TEXT UNIQUE,
  password_salt TEXT, password_key TEXT, password_iterations INTEGER,
  provider TEXT, provider_subject TEXT,
  subscription_type TEXT NOT NULL,
  nickname TEXT UNIQUE,
  country TEXT, push_token TEXT,
  created_at TEXT NOT NULL, last_login TEXT,
  UNIQUE(provider, provider_subject));
CREATE TABLE IF NOT EXISTS private_rows(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, in_date TEXT UNIQUE NOT NULL, owner TEXT NOT NULL,
  tbl TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS private_values(
  row_seq INTEGER NOT NULL, name TEXT NOT NULL, kind TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(row_seq, name)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS private_rows_owner ON private_rows(owner, tbl, seq);
CREATE TABLE IF NOT EXISTS public_rows(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, in_date TEXT UNIQUE NOT NULL, owner TEXT NOT NULL,
  tbl TEXT NOT NULL, data TEXT NOT NULL, random_key INTEGER, updated_at TEXT NOT NULL,
  UNIQUE(owner, tbl));
CREATE TABLE IF NOT EXISTS chart_files(
  file_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, rows TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS charts(name TEXT PRIMARY KEY, selected_file_id INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS coupons(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT UNIQUE NOT NULL, code TEXT UNIQUE NOT NULL,
  title TEXT NOT NULL, item_code TEXT NOT NULL, items_count INTEGER NOT NULL, remaining INTEGER,
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS coupon_uses(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL, account TEXT NOT NULL, used_at TEXT NOT NULL,
  UNIQUE(uuid, account));
CREATE TABLE IF NOT EXISTS posts(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, in_date TEXT UNIQUE NOT NULL, target TEXT, title TEXT NOT NULL,
  content TEXT NOT NULL, item_code TEXT NOT NULL, item_count INTEGER NOT NULL,
  expiration_ms INTEGER NOT NULL, sent_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS post_receipts(
  post TEXT NOT NULL, account TEXT NOT NULL, received_at TEXT NOT NULL, PRIMARY KEY(post, account));
CREATE TABLE IF NOT EXISTS friends(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, friend TEXT NOT NULL, since TEXT NOT NULL,
  UNIQUE(account, friend));
CREATE TABLE IF NOT EXISTS friend_requests(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, sender TEXT NOT NULL, receiver TEXT NOT NULL, sent_at TEXT NOT NULL,
  UNIQUE(sender, receiver));
CREATE TABLE IF NOT EXISTS messages(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, in_date TEXT UNIQUE NOT NULL, sender TEXT NOT NULL,
  receiver TEXT NOT NULL, content TEXT NOT NULL, is_read INTEGER NOT NULL DEFAULT 0,
  sender_deleted INTEGER NOT NULL DEFAULT 0, receiver_deleted INTEGER NOT NULL DEFAULT 0, sent_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS rank_tables(seq INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT UNIQUE NOT NULL, title TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS rank_scores(
  table_uuid TEXT NOT NULL, account TEXT NOT NULL, score INTEGER NOT NULL, updated_ms INTEGER NOT NULL,
  PRIMARY KEY(table_uuid, account));
CREATE TABLE IF NOT EXISTS chat_channels(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, in_date TEXT UNIQUE NOT NULL, group_name TEXT NOT NULL,
  alias TEXT NOT NULL, address TEXT NOT NULL, port INTEGER NOT NULL, users_elsewhere INTEGER NOT NULL DEFAULT 0,
  UNIQUE(group_name, alias));
CREATE TABLE IF NOT EXISTS chat_connections(
  token_hash TEXT PRIMARY KEY, channel TEXT NOT NULL DEFAULT '', nickname TEXT NOT NULL DEFAULT '',
  filter_on INTEGER NOT NULL DEFAULT 0, filter_character TEXT NOT NULL DEFAULT '*',
  timeout_message TEXT NOT NULL DEFAULT '', flood_message TEXT NOT NULL DEFAULT 'banned chat',
  overflow_logged INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS chat_connections_channel ON chat_connections(channel);
CREATE TABLE IF NOT EXISTS chat_blocks(token_hash TEXT NOT NULL, nickname TEXT NOT NULL, PRIMARY KEY(token_hash, nickname));
CREATE TABLE IF NOT EXISTS chat_sends(token_hash TEXT NOT NULL, sent_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chat_sends_token ON chat_sends(token_hash, sent_ms);
CREATE TABLE IF NOT EXISTS chat_events(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, token_hash TEXT NOT NULL, event TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS chat_events_token ON chat_events(token_hash, seq);
CREATE TABLE IF NOT EXISTS chat_lines(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, nickname TEXT NOT NULL, message TEXT NOT NULL,
  sent_at TEXT NOT NULL);
)sql";

}  // namespace

namespace {
// An engine that could not be opened still answers, with every request refused.
std::unique_ptr<BackendStorage> OpenStorage(const std::string& where) {
  // storage_ is therefore not null after construction, and the switch can be built on it even when
  // opening failed.
  auto storage = BackendStorage::Open(where);
  return storage ? std::move(storage) : std::make_unique<BackendDatabase>();
}
}  // namespace

// Handlers talk to database_, which goes through the switch; a Lease can point the switch at
// another connection for the length of a request, so the handlers need not know which connection
// they run on.
BackendService::BackendService(BackendServiceOptions options)
    : options_(std::move(options)),
      storage_(OpenStorage(options_.databasePath)),
      switch_(*storage_),
      database_(switch_),
      hasher_(options_.passwordIterations),
      chat_(database_, clock_) {
  // A missing database is logged and construction ends early, without schema, pool or listeners.
  // The owner can ask IsOpen, and HandleLeased answers 503.
  if (!database_.IsOpen()) {
    engine::Log::Error("backend service: no database; every request will fail");
    return;
  }
  CreateSchema();
  // A server database takes a connection per request in flight.
  if (auto another = BackendStorage::OpenAnother(options_.databasePath)) {
    // The connection opened to find out whether more can be had is kept as the first spare and
    // counted, so openConnections_ covers idle connections as well as those in use. Without one,
    // requests take turns under mutex_.
    pooled_ = true;
    openConnections_ = 1;
    spareConnections_.push_back(std::move(another));
  }
  // Chat events wake the streams waiting for them here and, through the database, in the other
  // processes; so do the notifications another process made.
  chat_.SetQueueListener([this](const std::vector<std::string>& hashes) {
    // One announcement carries many hashes, comma-separated, within NOTIFY's payload limit.
    std::string payload;
    for (const auto& hash : hashes) {
      Wake(hash);
      // The 1 is the comma. With hashes of 64 hex digits, 107 of them make 107 * 64 + 106 = 6,954
      // bytes; the next would pass 7,000, so the batch goes out and a new one starts.
      if (payload.size() + hash.size() + 1 > 7000) {
        database_.Announce(payload);
        payload.clear();
      }
      payload += (payload.empty() ? "" : ",") + hash;
    }
    if (!payload.empty()) database_.Announce(payload);
  });
  // The other end of the batches above, and of the single account ids that Notify announces; Wake
  // takes either kind.
  database_.ListenForAnnouncements([this](const std::string& payload) {
    // For "a,b" the first pass wakes "a" and moves start to 2. The second finds no comma, so min
    // takes the end of the text, "b" is woken, and start moves past the end and stops the loop.
    for (std::size_t start = 0; start <= payload.size();) {
      const std::size_t comma = std::min(payload.find(',', start), payload.size());
      Wake(payload.substr(start, comma - start));
      start = comma + 1;
    }
  });
}

// The listening thread takes the lock: it stops before anything it reads goes.
BackendService::~BackendService() { database_.ListenForAnnouncements(nullptr); }

// A schema that cannot be made is logged and does not stop construction. The default chat channels
// are then put in place in one transaction.
void BackendService::CreateSchema() {
  if (!database_.CreateSchema(kSchema, kSchemaVersion)) engine::Log::Error("backend service: the schema cannot be made");
  BackendStorage::Transaction channels(database_);
  chat_.EnsureChannels();
  channels.Commit();
}

void BackendService::SetTokenVerifier(TokenVerifier verifier) {
  OperatorScope scope(mutex_, database_);
  verifier_ = std::move(verifier);
}

std::string BackendService::NewId() {
  // One sequence for the whole file, so ids stay unique when two processes share it.
  database_.Query("INSERT INTO ids DEFAULT VALUES").Run();
  const std::int64_t n = database_.LastInsertRowId();
  // The row has done its work once its number is known. Deleting it keeps the table from growing,
  // and AUTOINCREMENT does not give the number out again.
  database_.Query("DELETE FROM ids WHERE n = ?1", n).Run();
  // The time comes first and the counter after the dash, so two ids made in the same millisecond
  // still differ, as in "...-41" and "...-42".
  return BackendTime::Digits(clock_.NowMs()) + "-" + std::to_string(n);
}

// The fallback stands in for a missing row only; a setting stored as empty text comes back empty.
std::string BackendService::Setting(const std::string& key, const std::string& fallback) {
  auto& query = database_.Query("SELECT value FROM settings WHERE key = ?1", key);
  return query.Step() ? query.Text(0) : fallback;
}

// One statement both creates and replaces: "excluded" is the row the insert would have made, so a
// second write of the same key updates its value.
void BackendService::PutSetting(const std::string& key, const std::string& value) {
  database_.Query("INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                  key, value)
      .Run();
}

// Falls back when the setting is missing and also when its text is not a number. SetLimit writes
// the two names read through here, and bounds them to 1 to 10000.
int BackendService::Limit(const char* name, int fallback) {
  const std::string text = Setting(name, "");
  return text.empty() ? fallback : json::ToInt(Json(text), fallback);
}

bool BackendService::AccountExists(const std::string& account) {
  auto& query = database_.Query("SELECT 1 FROM accounts WHERE in_date = ?1", account);
  return query.Step();
}

// An unknown account gives an empty string, not an error, so callers that need the account to
// exist have to check that themselves.
std::string BackendService::NicknameOf(const std::string& account) {
  auto& query = database_.Query("SELECT nickname FROM accounts WHERE in_date = ?1", account);
  return query.Step() ? query.Text(0) : std::string();
}

namespace {
// Whether this thread's request holds the service's lock (requests on a database in memory do).
thread_local bool holdingServiceLock = false;
}  // namespace

// A request's connection for its life, and the service's lock when its requests take turns.
class BackendService::Lease {
 public:
  // In a pooled service the request gets a connection of its own and the switch is pointed at it,
  // with no service lock. Without a pool, or when the pool has nothing to give, it runs on the
  // main connection and holds mutex_ for its whole life.
  explicit Lease(BackendService& service) : service_(service) {
    if (service_.pooled_) {
      connection_ = service_.TakeConnection();
      if (connection_) switched_.emplace(service_.switch_, *connection_);
    }
    if (!connection_) {
      lock_ = std::unique_lock(service_.mutex_);
      // The old value is kept so that an inner lease on the same thread puts back what the outer
      // one had set.
      holding_ = std::exchange(holdingServiceLock, true);
    }
  }
  // The order matters. Release has to reach the request's own connection, so it comes before the
  // switch is set back; only then may the connection return to the pool, where another request can
  // take it at once. A held lock goes last, when the members are destroyed.
  ~Lease() {
    if (lock_) holdingServiceLock = holding_;
    service_.database_.Release();
    switched_.reset();
    if (connection_) service_.GiveBack(std::move(connection_));
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

 private:
  BackendService& service_;
  std::unique_ptr<BackendStorage> connection_;
  std::optional<BackendStorageSwitch::Lease> switched_;
  std::unique_lock<std::recursive_mutex> lock_;
  bool holding_ = false;
};

// Gives a spare connection, or a new one while the count allows it. A null answer is normal, and
// sends the Lease to the main connection and its lock.
std::unique_ptr<BackendStorage> BackendService::TakeConnection() {
  constexpr int kMaxConnections = 24;
  {
    std::lock_guard lock(poolMutex_);
    if (!spareConnections_.empty()) {
      auto connection = std::move(spareConnections_.back());
      spareConnections_.pop_back();
      return connection;
    }
    if (openConnections_ >= kMaxConnections) return nullptr;  // the request takes turns on the main one
    // Counted before the slow opening, which runs outside the lock: several threads opening at
    // once then cannot pass the maximum together. A failed opening takes its count back below.
    ++openConnections_;
  }
  auto connection = BackendStorage::OpenAnother(options_.databasePath);
  if (!connection) {
    std::lock_guard lock(poolMutex_);
    --openConnections_;
  }
  return connection;
}

// Connections are kept for reuse, not closed, so openConnections_ stays as it is here.
// HandleLeased calls Recover before each attempt, which also covers a connection that comes back
// from the pool.
void BackendService::GiveBack(std::unique_ptr<BackendStorage> connection) {
  std::lock_guard lock(poolMutex_);
  spareConnections_.push_back(std::move(connection));
}

// Runs slow work, here the password hashing, while other requests use the service. The open reads
// are closed first, since others will use the same connection; callers therefore copy what they
// need out of a statement beforehand and must expect the data to have changed afterwards. The
// mutex is recursive and is unlocked once, so this frees it only when the thread holds it a single
// time.
template <typename Work>
auto BackendService::Unlocked(Work&& work) {
  // A request on a connection of its own holds no lock to let go.
  if (!holdingServiceLock) return work();
  database_.Release();
  mutex_.unlock();
  // Taking the lock back in a destructor covers a throwing work as well, so the Lease, which still
  // believes it owns the lock, finds it held when it ends.
  struct Relock {
    std::recursive_mutex& mutex;
    ~Relock() { mutex.lock(); }
  } relock{mutex_};
  return work();
}

// The caller puts the returned token into result.session; it is the value the client sends with
// its next requests.
std::string BackendService::StartSession(const std::string& account) {
  const std::string token = PasswordHasher::RandomHex(16);
  // Only the token's hash is kept: whoever reads the database cannot act as the player.
  const std::string hash = engine::Crypto::Sha256Hex(token);
  database_.Query("INSERT INTO sessions(token_hash, account, last_use_ms) VALUES(?1, ?2, ?3)", hash, account,
                  clock_.NowMs())
      .Run();
  {
    // The raw token is kept in memory because the event listener is called with it, and a hash
    // cannot be turned back. liveTokens_ has its own mutex, since requests on pooled connections
    // do not hold the service's.
    std::lock_guard lock(tokensMutex_);
    liveTokens_[hash] = {token, account};
  }
  database_.Query("UPDATE accounts SET last_login = ?1 WHERE in_date = ?2", BackendTime::Iso(clock_.NowMs()), account).Run();
  return token;
}

// The note waits in the table until TakeNotifications collects it. Wake reaches the account's
// streams in this process, Announce those in the others. The friend calls use this inside their
// transaction, so the stored note stands or falls with the change it tells of.
void BackendService::Notify(const std::string& account, Json note) {
  database_.Query("INSERT INTO notifications(account, note) VALUES(?1, ?2)", account, note.dump()).Run();
  Wake(account);
  database_.Announce(account);
}

// Chat names one session by its token hash, while a notification names an account, which may have
// several sessions; both kinds are matched in one pass. A name that fits neither wakes nobody.
void BackendService::Wake(const std::string& accountOrHash) {
  if (!eventListener_) return;
  std::lock_guard lock(tokensMutex_);
  // The listener is called with tokensMutex_ held, so it should return quickly and leave calls
  // such as TakeEvents, which take that mutex too, to another thread.
  for (const auto& [hash, live] : liveTokens_)
    if (hash == accountOrHash || live.account == accountOrHash) eventListener_(live.token);
}

// Zero or less switches the limit off: AccountOf tests for a value above 0 before it compares
// times.
void BackendService::SetSessionIdleLimit(std::int64_t ms) {
  OperatorScope scope(mutex_, database_);
  sessionIdleLimitMs_ = ms;
}

void BackendService::SetEventListener(EventListener listener) {
  OperatorScope scope(mutex_, database_);
  eventListener_ = std::move(listener);
}

// Built once, on first use, and shared by all instances. A call without an entry here is answered
// as unknown; one that has to work without a login must also be added to the open list in
// HandleLeased.
const std::map<std::string, BackendService::Handler>& BackendService::Handlers() {
  static const std::map<std::string, Handler> handlers = {
      {BackendCall::Initialize, &BackendService::Initialize},
      {BackendCall::ServerTime, &BackendService::ServerTime},
      {BackendCall::ServerStatus, &BackendService::ServerStatus},
      {BackendCall::LatestVersion, &BackendService::LatestVersion},
      {BackendCall::CustomSignUp, &BackendService::SignUp},
      {BackendCall::CustomLogin, &BackendService::Login},
      {BackendCall::FederationLogin, &BackendService::FederationLogin},
      {BackendCall::Logout, &BackendService::Logout},
      {BackendCall::ChangePassword, &BackendService::ChangePassword},
      {BackendCall::UserInfo, &BackendService::UserInfo},
      {BackendCall::CheckNickname, &BackendService::CheckNickname},
      {BackendCall::CreateNickname, &BackendService::CreateNickname},
      {BackendCall::UpdateNickname, &BackendService::UpdateNickname},
      {BackendCall::UpdateCountry, &BackendService::UpdateCountry},
      {BackendCall::PushToken, &BackendService::PushToken},
      {BackendCall::PrivateRows, &BackendService::PrivateRows},
      {BackendCall::PrivateInsert, &BackendService::PrivateInsert},
      {BackendCall::PrivateUpdate, &BackendService::PrivateUpdate},
      {BackendCall::ChartList, &BackendService::ChartList},
      {BackendCall::ChartContents, &BackendService::ChartContents},
      {BackendCall::UseCoupon, &BackendService::UseCoupon},
      {BackendCall::CouponList, &BackendService::CouponList},
      {BackendCall::PostList, &BackendService::PostList},
      {BackendCall::ReceivePost, &BackendService::ReceivePost},
      {BackendCall::ReceiveAllPosts, &BackendService::ReceiveAllPosts},
      {BackendCall::PublicQuery, &BackendService::PublicQuery},
      {BackendCall::PublicUpdate, &BackendService::PublicUpdate},
      {BackendCall::PublicInsert, &BackendService::PublicInsert},
      {BackendCall::RandomUsers, &BackendService::RandomUsers},
      {BackendCall::PublicRow, &BackendService::PublicRow},
      {BackendCall::FriendList, &BackendService::FriendList},
      {BackendCall::ReceivedRequests, &BackendService::ReceivedRequests},
      {BackendCall::SentRequests, &BackendService::SentRequests},
      {BackendCall::BreakFriend, &BackendService::BreakFriend},
      {BackendCall::RequestFriend, &BackendService::RequestFriend},
      {BackendCall::RevokeRequest, &BackendService::RevokeRequest},
      {BackendCall::AcceptFriend, &BackendService::AcceptFriend},
      {BackendCall::RejectFriend, &BackendService::RejectFriend},
      {BackendCall::Notifications, &BackendService::Notifications},
      {BackendCall::ReceivedMessages, &BackendService::ReceivedMessages},
      {BackendCall::SentMessages, &BackendService::SentMessages},
      {BackendCall::SendMessage, &BackendService::SendMessage},
      {BackendCall::ReadReceivedMessage, &BackendService::ReadReceivedMessage},
      {BackendCall::ReadSentMessage, &BackendService::ReadSentMessage},
      {BackendCall::DeleteReceivedMessage, &BackendService::DeleteReceivedMessage},
      {BackendCall::DeleteSentMessage, &BackendService::DeleteSentMessage},
      {BackendCall::RankTables, &BackendService::RankTables},
      {BackendCall::MyRank, &BackendService::MyRank},
      {BackendCall::RankRange, &BackendService::RankRange},
      {BackendCall::ChatConnected, &BackendService::ChatConnected},
      {BackendCall::ChatEnabled, &BackendService::ChatEnabled},
      {BackendCall::ChatChannels, &BackendService::ChatChannels},
      {BackendCall::ChatJoin, &BackendService::ChatJoin},
      {BackendCall::ChatOptions, &BackendService::ChatOptions},
      {BackendCall::ChatLeave, &BackendService::ChatLeave},
      {BackendCall::ChatSend, &BackendService::ChatSend},
      {BackendCall::ChatPoll, &BackendService::ChatPoll},
      {BackendCall::ChatReset, &BackendService::ChatReset},
      {BackendCall::ChatBlock, &BackendService::ChatBlock},
      {BackendCall::ChatUnblock, &BackendService::ChatUnblock},
  };
  return handlers;
}

// Turns a session token into its account. An empty result means no token, an unknown one or one
// idle for too long, and Attempt answers 401 to all three unless the call is open.
std::string BackendService::AccountOf(const std::string& token) {
  if (token.empty()) return {};
  const std::string hash = engine::Crypto::Sha256Hex(token);
  auto& session = database_.Query("SELECT account, last_use_ms FROM sessions WHERE token_hash = ?1", hash);
  if (!session.Step()) return {};
  // Both columns are copied out before the queries below, which run on the same connection.
  const std::string account = session.Text(0);
  const std::int64_t lastUse = session.Int(1);
  const std::int64_t now = clock_.NowMs();
  // A session idle for exactly the limit still counts; one millisecond more ends it. Ending it
  // clears the same three places as Logout: the chat connection, the live token and the row.
  if (sessionIdleLimitMs_ > 0 && now - lastUse > sessionIdleLimitMs_) {
    chat_.Drop(token);
    {
      std::lock_guard lock(tokensMutex_);
      liveTokens_.erase(hash);
    }
    database_.Query("DELETE FROM sessions WHERE token_hash = ?1", hash).Run();
    return {};
  }
  // The last use is written at most once a minute: the limit is a day, and most requests only read.
  if (sessionIdleLimitMs_ > 0 && now - lastUse >= 60000)
    database_.Query("UPDATE sessions SET last_use_ms = ?1 WHERE token_hash = ?2", now, hash).Run();
  // A token another process made is known here from now on, so its event stream can be woken.
  std::lock_guard lock(tokensMutex_);
  // try_emplace leaves an existing entry alone, so the usual request changes nothing here.
  liveTokens_.try_emplace(hash, LiveToken{token, account});
  return account;
}

// Collects chat events and notifications for one session in a single lease, as ChatPoll and
// Notifications do apart. Reading a notification removes it, so the caller has to deliver what it
// gets.
BackendResult BackendService::TakeEvents(const std::string& token) {
  Lease lease(*this);
  const std::string account = AccountOf(token);
  if (account.empty()) return BackendResult::Fail("401", "BadUnauthorizedException", "no session; log in first");
  Json chat = std::move(chat_.Poll(token).body["events"]);
  return BackendResult::Ok({{"chat", std::move(chat)}, {"notifications", TakeNotifications(account)}});
}

// The finish step runs after HandleLeased has returned and its lease is gone, so building a large
// answer holds up neither a connection nor the lock. A finish function must therefore carry its
// own copies and not touch database_.
BackendResult BackendService::Handle(const BackendRequest& request) {
  std::function<void(BackendResult&)> finish;
  BackendResult result = HandleLeased(request, finish);
  if (finish) finish(result);
  return result;
}

// The checks run from the cheapest to the dearest: database open, call known, arguments an object,
// and only then a session look-up and the handler.
BackendResult BackendService::HandleLeased(const BackendRequest& request, std::function<void(BackendResult&)>& finish) {
  Lease lease(*this);
  if (!database_.IsOpen()) return BackendResult::Fail("503", "ServiceUnavailable", "the service has no database");
  const auto& handlers = Handlers();
  auto handler = handlers.find(request.call);
  if (handler == handlers.end()) return BadRequest("unknown call " + request.call);
  if (!request.args.is_object()) return BadRequest("the arguments must be an object");

  // Calls that need no account: the start-up checks, the logins and the charts.
  static const std::array<const char*, 9> open = {BackendCall::Initialize,    BackendCall::ServerTime,
                                                  BackendCall::ServerStatus,  BackendCall::LatestVersion,
                                                  BackendCall::CustomSignUp,  BackendCall::CustomLogin,
                                                  BackendCall::FederationLogin, BackendCall::ChartList,
                                                  BackendCall::ChartContents};
  // Declared after the lease and so destroyed before it: reads are closed while the request still
  // owns its connection.
  struct Release {
    BackendStorage& database;
    ~Release() { database.Release(); }
  } release{database_};
  // A conflict with another process's transaction runs the request again, a few times at most.
  constexpr int kAttempts = 4;
  for (int attempt = 1;; ++attempt) {
    // Recover readies the connection, and taking the failure here throws away a leftover one, so
    // that the failure read after the attempt belongs to that attempt.
    database_.Recover();
    database_.TakeFailure();
    // An earlier attempt may have left a finish step with rows from the run that conflicted.
    finish = nullptr;
    BackendResult result = Attempt(request, handler->second, OneOf(request.call, open), finish);
    const BackendStorage::Failure failure = database_.TakeFailure();
    database_.Release();
    // The handler's own result is dropped: with the database gone, a failed read can look like "no
    // such row", and the client should try again instead of believing that.
    if (failure == BackendStorage::Failure::Unavailable) {
      finish = nullptr;
      return BackendResult::Fail("503", "ServiceUnavailable", "the database does not answer; try again shortly");
    }
    // After the fourth conflict the handler's own answer goes out. A handler may therefore run up
    // to four times for one request, so what it does outside the database has to bear repeating.
    if (failure != BackendStorage::Failure::Retry || attempt == kAttempts) return result;
  }
}

BackendResult BackendService::Attempt(const BackendRequest& request, Handler handler, bool open,
                                      std::function<void(BackendResult&)>& finish) {
  // The session is looked up anew in each attempt, so a logout that caused the conflict is seen by
  // the next one.
  Context context{request.args, request.session, AccountOf(request.session), {}};
  // ChatEnabled is let through here as well, so it answers without a session although it is not in
  // the open list.
  if (context.account.empty() && !open && request.call != BackendCall::ChatEnabled)
    return BackendResult::Fail("401", "BadUnauthorizedException", "no session; log in first");
  try {
    BackendResult result = (this->*handler)(context);
    // Moved out only when the handler returned normally; after an exception there is nothing left
    // to finish.
    finish = std::move(context.finish);
    return result;
  } catch (const std::exception& error) {
    // The exception's text goes to the log, and the client gets a general 500. Refusals do not
    // come this way, as handlers return them.
    engine::Log::Error(std::string("backend service: ") + request.call + " failed: " + error.what());
    return BackendResult::Fail("500", "ServerErrorException", "the service failed on this request");
  }
}

// ---- Session, clock, status and version ----

BackendResult BackendService::Initialize(Context&) { return BackendResult::Ok(); }

BackendResult BackendService::ServerTime(Context&) {
  return BackendResult::Ok({{"utcTime", BackendTime::Iso(clock_.NowMs())}});
}

BackendResult BackendService::ServerStatus(Context&) {
  // Settings are stored as text, so the number is made here. Without a stored status the answer is
  // 0, online.
  return BackendResult::Ok({{"serverStatus", json::ToInt(Json(Setting("serverStatus", "0")))}});
}

// Until an operator sets a version the answer is 404, which a client can tell from a real version.
BackendResult BackendService::LatestVersion(Context&) {
  const std::string version = Setting("latestVersion", "");
  if (version.empty()) return NotFound("no version is registered");
  return BackendResult::Ok({{"version", version}});
}

// ---- Accounts ----

BackendResult BackendService::SignUp(Context& context) {
  const std::string id = json::GetString(context.args, "id");
  const std::string password = json::GetString(context.args, "password");
  if (auto refusal = CheckPlainText(id, 128, "the id")) return *refusal;
  // The upper bound limits how much text a single request can give the slow hash to work on.
  if (password.empty() || password.size() > 256) return BadRequest("bad password");
  // A taken id is refused before the slow hash; the unique column still decides a race.
  if (database_.Query("SELECT 1 FROM accounts WHERE custom_id = ?1", id).Step()) return Duplicate("that id is taken");
  // Other requests may run during the hash, so the check above can be out of date by now; the
  // insert below settles it.
  const auto hashed = Unlocked([&] { return hasher_.Hash(password); });
  const std::string account = NewId();
  auto& insert = database_.Query(
      "INSERT INTO accounts(in_date, custom_id, password_salt, password_key, password_iterations, subscription_type, "
      "created_at) VALUES(?1, ?2, ?3, ?4, ?5, 'customSignUp', ?6)",
      account, id, hashed.salt, hashed.key, hashed.iterations, BackendTime::Iso(clock_.NowMs()));
  insert.Run();
  // Two sign-ups with one id can both pass the early check. The second insert breaks the UNIQUE
  // rule of custom_id and gets the same answer as the early check gives.
  if (insert.IsConstraintViolation()) return Duplicate("that id is taken");
  if (!insert.Ok()) return Stored();
  BackendResult result = BackendResult::Ok({{"inDate", account}, {"nickname", ""}}, "201");
  result.session = StartSession(account);
  return result;
}

BackendResult BackendService::Login(Context& context) {
  const std::string id = json::GetString(context.args, "id");
  const std::string password = json::GetString(context.args, "password");
  auto& query = database_.Query(
      "SELECT in_date, password_salt, password_key, password_iterations FROM accounts WHERE custom_id = ?1", id);
  // Unknown id and wrong password answer alike, so ids cannot be probed.
  const auto refused = [] { return BackendResult::Fail("401", "BadUnauthorizedException", "bad id or password"); };
  // Federated accounts have a NULL custom_id, which no id compares equal to, so they cannot be
  // reached through this login.
  if (id.empty() || !query.Step()) return refused();
  // All four columns are copied here because Unlocked closes the open reads before it runs the
  // check.
  const std::string account = query.Text(0);
  const std::string salt = query.Text(1);
  const std::string key = query.Text(2);
  // The iteration count is stored with each password, so accounts made under an older setting can
  // still log in after passwordIterations changes.
  const int iterations = static_cast<int>(query.Int(3));
  if (!Unlocked([&] { return PasswordHasher::Verify(password, salt, key, iterations); })) return refused();
  BackendResult result = BackendResult::Ok({{"inDate", account}, {"nickname", NicknameOf(account)}});
  result.session = StartSession(account);
  return result;
}

BackendResult BackendService::FederationLogin(Context& context) {
  const std::string token = json::GetString(context.args, "token");
  const std::string provider = json::GetString(context.args, "provider");
  // The name has to match the list exactly, so "google" is refused although the subscription type
  // stored below is in lower case.
  if (!OneOf(provider, kProviders)) return BadRequest("unknown provider");
  if (token.empty() || token.size() > 4096) return BadRequest("bad token");
  std::optional<std::string> subject;
  // With no verifier set the subject stays empty, and the login ends in 401 below.
  if (verifier_) subject = verifier_(provider, token);
  if (!subject || subject->empty())
    return BackendResult::Fail("401", "BadUnauthorizedException", "the sign-in token was not accepted");

  std::string account;
  // An account is found by provider and subject together, so the same subject at two providers
  // means two accounts.
  auto& find = database_.Query("SELECT in_date FROM accounts WHERE provider = ?1 AND provider_subject = ?2", provider, *subject);
  std::string status = "200";
  // The first login makes the account and answers 201; later ones find it and answer 200.
  if (find.Step()) {
    account = find.Text(0);
  } else {
    std::string type = provider;
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold. "Google" becomes "google".
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    account = NewId();
    auto& insert = database_.Query(
        "INSERT INTO accounts(in_date, provider, provider_subject, subscription_type, created_at) VALUES(?1, ?2, ?3, ?4, ?5)",
        account, provider, *subject, type, BackendTime::Iso(clock_.NowMs()));
    insert.Run();
    if (!insert.Ok()) return Stored();
    status = "201";
  }
  BackendResult result = BackendResult::Ok({{"inDate", account}, {"nickname", NicknameOf(account)}}, status);
  result.session = StartSession(account);
  return result;
}

BackendResult BackendService::ChangePassword(Context& context) {
  const std::string current = json::GetString(context.args, "current");
  const std::string next = json::GetString(context.args, "password");
  if (next.empty() || next.size() > 256) return BadRequest("bad password");
  // Accounts made by a federated login have no custom_id and so no password to change; they fall
  // out of this query and get a 400.
  auto& query = database_.Query(
      "SELECT password_salt, password_key, password_iterations FROM accounts WHERE in_date = ?1 AND custom_id IS NOT NULL",
      context.account);
  if (!query.Step()) return BadRequest("the account has no password");
  const std::string salt = query.Text(0);
  const std::string key = query.Text(1);
  const int iterations = static_cast<int>(query.Int(2));
  // Checking the old password and hashing the new one are both slow, so they share one stretch
  // without the lock. An empty result means that the old password was wrong.
  const auto checked = Unlocked([&]() -> std::optional<PasswordHasher::Hashed> {
    if (!PasswordHasher::Verify(current, salt, key, iterations)) return std::nullopt;
    return hasher_.Hash(next);
  });
  if (!checked) return BackendResult::Fail("401", "BadUnauthorizedException", "bad password");
  const auto& hashed = *checked;
  auto& update = database_.Query(
      "UPDATE accounts SET password_salt = ?1, password_key = ?2, password_iterations = ?3 WHERE in_date = ?4",
      hashed.salt, hashed.key, hashed.iterations, context.account);
  update.Run();
  if (!update.Ok()) return Stored();
  // Whoever knew the old password is signed out everywhere but here.
  const std::string own = engine::Crypto::Sha256Hex(context.token);
  // The hashes are gathered first, so the read of sessions is over before the loop deletes from
  // that table.
  std::vector<std::string> others;
  auto& sessions = database_.Query("SELECT token_hash FROM sessions WHERE account = ?1 AND token_hash <> ?2",
                                   context.account, own);
  while (sessions.Step()) others.push_back(sessions.Text(0));
  for (const auto& hash : others) {
    // Takes away the same three things as Logout, but by hash: the raw tokens of the other
    // sessions need not be known here, since another process may have made them.
    chat_.DropSession(hash);
    database_.Query("DELETE FROM sessions WHERE token_hash = ?1", hash).Run();
    std::lock_guard lock(tokensMutex_);
    liveTokens_.erase(hash);
  }
  return BackendResult::Ok(Json::object(), "204");
}

// The chat connection goes first, while the session still exists, then the live token, so that no
// more events wake it, and last the row that makes the token valid.
BackendResult BackendService::Logout(Context& context) {
  chat_.Drop(context.token);
  const std::string hash = engine::Crypto::Sha256Hex(context.token);
  {
    std::lock_guard lock(tokensMutex_);
    liveTokens_.erase(hash);
  }
  database_.Query("DELETE FROM sessions WHERE token_hash = ?1", hash).Run();
  return BackendResult::Ok();
}

BackendResult BackendService::UserInfo(Context& context) {
  auto& query = database_.Query(
      "SELECT nickname, subscription_type, country, created_at, last_login FROM accounts WHERE in_date = ?1",
      context.account);
  if (!query.Step()) return NotFound("no such account");
  // An unset nickname or country goes out as null, so the client can tell it from an empty text.
  Json row = {{"nickname", query.IsNull(0) ? Json() : Json(query.Text(0))},
              {"inDate", context.account},
              {"subscriptionType", query.Text(1)},
              {"countryCode", query.IsNull(2) ? Json() : Json(query.Text(2))},
              {"createdAt", query.Text(3)},
              {"lastLogin", query.Text(4)}};
  return BackendResult::Ok({{"row", row}});
}

// Advice for the player while typing. A free name here is no reservation, and WriteNickname can
// still find it taken.
BackendResult BackendService::CheckNickname(Context& context) {
  const std::string name = json::GetString(context.args, "nickname");
  if (auto refusal = CheckNicknameText(name)) return *refusal;
  auto& query = database_.Query("SELECT 1 FROM accounts WHERE nickname = ?1", name);
  if (query.Step()) return Duplicate("that nickname is taken");
  return BackendResult::Ok(Json::object(), "204");
}

BackendResult BackendService::CreateNickname(Context& context) { return WriteNickname(context, true); }
BackendResult BackendService::UpdateNickname(Context& context) { return WriteNickname(context, false); }

// Serves both calls. With onlyWhenUnset the condition sits in the UPDATE itself, so two first
// choices made at once for one account cannot both take effect.
BackendResult BackendService::WriteNickname(Context& context, bool onlyWhenUnset) {
  const std::string name = json::GetString(context.args, "nickname");
  if (auto refusal = CheckNicknameText(name)) return *refusal;
  // The unique column decides, so two players racing for one name cannot both get it.
  auto& update = database_.Query(onlyWhenUnset ? "UPDATE accounts SET nickname = ?1 WHERE in_date = ?2 AND nickname IS NULL"
                                               : "UPDATE accounts SET nickname = ?1 WHERE in_date = ?2",
                                 name, context.account);
  update.Run();
  if (update.IsConstraintViolation()) return Duplicate("that nickname is taken");
  if (!update.Ok()) return Stored();
  // Read before another statement runs, as that would change the count. For the first choice, zero
  // rows means that the nickname was set already.
  if (database_.Changes() == 0) return Duplicate("the account already has a nickname");
  // Public rows that carry a nickname are kept in step with the account; rows without that field
  // do not gain one.
  database_.Query("UPDATE public_rows SET data = json_set(data, '$.nickname', ?1) WHERE owner = ?2 AND "
                  "json_extract(data, '$.nickname') IS NOT NULL",
                  name, context.account)
      .Run();
  return BackendResult::Ok(Json::object(), "204");
}

// The country has to be one of the three full names, spelled exactly so; codes such as "KR" are
// refused.
BackendResult BackendService::UpdateCountry(Context& context) {
  const std::string country = json::GetString(context.args, "country");
  if (!OneOf(country, kCountries)) return BadRequest("unknown country");
  database_.Query("UPDATE accounts SET country = ?1 WHERE in_date = ?2", country, context.account).Run();
  return BackendResult::Ok(Json::object(), "204");
}

BackendResult BackendService::PushToken(Context& context) {
  const bool active = json::GetBool(context.args, "activation");
  const std::string token = json::GetString(context.args, "token");
  // Switching push off clears the stored token and does not look at the one sent, so a client may
  // leave it out.
  if (active) {
    if (auto refusal = CheckPlainText(token, 1024, "the device token")) return *refusal;
    database_.Query("UPDATE accounts SET push_token = ?1 WHERE in_date = ?2", token, context.account).Run();
  } else {
    database_.Query("UPDATE accounts SET push_token = NULL WHERE in_date = ?1", context.account).Run();
  }
  return BackendResult::Ok(Json::object(), "204");
}

// ---- Private tables ----
// Each value is kept as its typed form (kind "S", "N" or "BOOL" and its text), so a save of
// any size goes in and out without being parsed.

namespace {
// Gives a value's kind and text: 5 becomes "N" and "5", true becomes "BOOL" and "true".
// PrivateUpdate uses the same form to compare expected values with stored ones, so writing and
// comparing have to go through this one function.
std::pair<const char*, std::string> TypedCell(const Json& value) {
  if (value.is_string()) return {"S", value.get<std::string>()};
  if (value.is_boolean()) return {"BOOL", value.get<bool>() ? "true" : "false"};
  if (value.is_number_integer()) return {"N", std::to_string(value.get<std::int64_t>())};
  return {"N", value.dump()};
}

// A second write of the same name replaces the kind as well as the text, so a column may change
// from number to text.
const char* kPutValue =
    "INSERT INTO private_values(row_seq, name, kind, value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(row_seq, name) DO UPDATE SET kind = excluded.kind, value = excluded.value";
}  // namespace

BackendResult BackendService::PrivateRows(Context& context) {
  const std::string table = json::GetString(context.args, "table");
  if (auto refusal = CheckPrivateTable(table)) return *refusal;
  const int limit = json::GetInt(context.args, "limit", 10);
  // Refused instead of cut down to the range, so a caller does not take a shortened list for the
  // whole.
  if (limit < 1 || limit > 100) return BadRequest("limit is 1 to 100");
  // Newest first: the row written last comes first.
  auto& query = database_.Query(
      "SELECT r.seq, r.in_date, r.updated_at, v.name, v.kind, v.value FROM (SELECT seq, in_date, updated_at FROM "
      "private_rows WHERE owner = ?1 AND tbl = ?2 ORDER BY seq DESC LIMIT ?3) r LEFT JOIN private_values v "
      "ON v.row_seq = r.seq ORDER BY r.seq DESC, v.name",
      context.account, table, limit);
  // One line of the result: a value together with its row's data. The LIMIT sits in the inner
  // select and so counts rows, not values; the LEFT JOIN keeps a row without values, whose name is
  // then empty.
  struct Cell {
    std::int64_t seq;
    std::string inDate, updatedAt;
    std::optional<std::string> name;
    std::string kind, value;
  };
  std::vector<Cell> cells;
  while (query.Step())
    cells.push_back({query.Int(0), query.Text(1), query.Text(2), query.OptionalText(3), query.Text(4), query.Text(5)});
  // The cells are moved into the step, which is mutable so that it can move large texts on into
  // the JSON without copying them.
  context.finish = [cells = std::move(cells), owner = context.account](BackendResult& result) mutable {
    Json& rows = result.body["rows"];
    // seq starts at 1, so -1 matches no row and the first cell opens one. The result is sorted by
    // seq, so cells (7, gold), (7, pets), (5, gold) make two rows, the first with two columns.
    std::int64_t current = -1;
    for (Cell& cell : cells) {
      if (cell.seq != current) {
        current = cell.seq;
        rows.push_back({{"inDate", json::S(cell.inDate)}, {"owner_inDate", json::S(owner)}, {"updatedAt", json::S(cell.updatedAt)}});
      }
      if (cell.name) rows.back()[*cell.name] = Json{{std::move(cell.kind), std::move(cell.value)}};
    }
  };
  // The body holds an empty list for the finish step to fill; a player without rows gets it as it
  // is.
  return BackendResult::Ok({{"rows", Json::array()}});
}

BackendResult BackendService::PrivateInsert(Context& context) {
  const std::string table = json::GetString(context.args, "table");
  if (auto refusal = CheckPrivateTable(table)) return *refusal;
  const Json& params = json::Get(context.args, "params");
  if (auto refusal = CheckParams(params)) return *refusal;
  // Opened before the onlyIfNone check, so that the check and the insert belong to one
  // transaction. The refusals below leave without Commit and rely on nothing being kept.
  BackendStorage::Transaction transaction(database_);
  if (json::GetBool(context.args, "onlyIfNone", false)) {
    // A conditional insert: refused while the player already has a row in that table, so two
    // devices making their first copy at once leave one row, not two.
    auto& any = database_.Query("SELECT 1 FROM private_rows WHERE owner = ?1 AND tbl = ?2 LIMIT 1", context.account, table);
    if (any.Step()) return BackendResult::Fail("409", "DuplicatedParameterException", "the player already has a row");
  }
  const std::string id = NewId();
  auto& insert = database_.Query("INSERT INTO private_rows(in_date, owner, tbl, updated_at) VALUES(?1, ?2, ?3, ?4)", id,
                                 context.account, table, BackendTime::Iso(clock_.NowMs()));
  insert.Run();
  if (!insert.Ok()) return Stored();
  // Has to be read right after the row's own insert; the values below refer to their row by this
  // number.
  const std::int64_t seq = database_.LastInsertRowId();
  for (const auto& [name, value] : params.items()) {
    const auto [kind, text] = TypedCell(value);
    auto& put = database_.Query(kPutValue, seq, name, kind, text);
    put.Run();
    if (!put.Ok()) return Stored();
  }
  // A conflict may show only at the commit, so its answer decides whether the client is told of a
  // new row.
  if (!transaction.Commit()) return Stored();
  return Created(id);
}

BackendResult BackendService::PrivateUpdate(Context& context) {
  const std::string table = json::GetString(context.args, "table");
  if (auto refusal = CheckPrivateTable(table)) return *refusal;
  const std::string id = json::GetString(context.args, "inDate");
  const Json& params = json::Get(context.args, "params");
  if (auto refusal = CheckParams(params)) return *refusal;
  auto& find = database_.Query("SELECT seq, owner, tbl FROM private_rows WHERE in_date = ?1", id);
  // The id has to belong to the table that was named; a row in another table answers like a
  // missing one.
  if (id.empty() || !find.Step() || find.Text(2) != table) return NotFound("no such row");
  if (find.Text(1) != context.account) return Forbidden("that row belongs to another account");
  // Copied while the statement is still open; the rest of the method finds the row by this number.
  const std::int64_t seq = find.Int(0);
  // The row after the update: the values kept plus the new ones.
  // Only the values the update keeps are measured: a large value it replaces is never read.
  std::size_t bytes = ValueBytes(params);
  // Names of stored columns that the update does not mention, gathered first so that the sizes are
  // asked for after this read is done.
  std::vector<std::string> kept;
  auto& names = database_.Query("SELECT name FROM private_values WHERE row_seq = ?1", seq);
  while (names.Step())
    if (!params.contains(names.Text(0))) kept.push_back(names.Text(0));
  for (const std::string& name : kept) {
    // The cast makes length count bytes; on text it counts characters. A kept number counts by its
    // digits, so 5 adds one byte here, where ValueBytes counts 8 for a new one.
    auto& size = database_.Query(
        "SELECT length(CAST(value AS BLOB)) FROM private_values WHERE row_seq = ?1 AND name = ?2", seq, name);
    if (size.Step()) bytes += name.size() + static_cast<std::size_t>(size.Int(0));
  }  if (bytes > MaxValueBytes) return TooLarge("the row is larger than the limit");

  BackendStorage::Transaction transaction(database_);
  // "expect" is optional; without it the update is unconditional, and the last writer wins.
  const Json& expect = json::Get(context.args, "expect");
  if (expect.is_object()) {
    // A conditional update: every expected column must still hold what the writer read, so a copy
    // another device wrote in between is never overwritten unseen.
    for (const auto& [name, value] : expect.items()) {
      const auto [kind, text] = TypedCell(value);
      auto& cell = database_.Query("SELECT kind, value FROM private_values WHERE row_seq = ?1 AND name = ?2", seq, name);
      // Kind and text both have to match, so the text "5" does not equal the number 5. A column
      // that is not stored matches only an expected empty text, for a writer that read its absence
      // as "".
      const bool same = cell.Step() ? (cell.Text(0) == kind && cell.Text(1) == text) : (value.is_string() && text.empty());
      if (!same) return BackendResult::Fail("412", "PreconditionFailed", "the row changed since it was read");
    }
  }
  // Columns that are not named keep their stored values, so a client may send just what changed.
  for (const auto& [name, value] : params.items()) {
    const auto [kind, text] = TypedCell(value);
    auto& put = database_.Query(kPutValue, seq, name, kind, text);
    put.Run();
    if (!put.Ok()) return Stored();
  }
  // The time moves on with each successful update, even when the new values equal the old ones.
  database_.Query("UPDATE private_rows SET updated_at = ?1 WHERE seq = ?2", BackendTime::Iso(clock_.NowMs()), seq).Run();
  if (!transaction.Commit()) return Stored();
  return BackendResult::Ok(Json::object(), "204");
}

// ---- Charts ----

BackendResult BackendService::ChartList(Context&) {
  Json rows = Json::array();
  // seq is given when a chart is first loaded and kept on a reload, so the order stays stable for
  // clients.
  auto& query = database_.Query("SELECT name, selected_file_id FROM charts ORDER BY seq");
  while (query.Step())
    rows.push_back({{"chartName", json::S(query.Text(0))},
                    {"selectedChartFileId", json::N(query.Int(1))},
                    {"chartExplain", json::S("")}});
  return BackendResult::Ok({{"rows", rows}});
}

BackendResult BackendService::ChartContents(Context& context) {
  const std::string text = json::GetString(context.args, "fileId");
  // The id arrives as text. Text that is not a number turns into -1, and file ids start at 1, so
  // it ends as "no such chart file".
  const std::int64_t fileId = json::ToInt(Json(text), -1);
  auto& query = database_.Query("SELECT rows FROM chart_files WHERE file_id = ?1", fileId);
  if (text.empty() || fileId < 0 || !query.Step()) return NotFound("no such chart file");
  // LoadChart stored the cells in typed form already, so they are passed on without further work.
  return BackendResult::Ok({{"rows", ParseStored(query.Text(0))}});
}

BackendResult BackendService::LoadChart(const std::string& name, const Json& rows) {
  OperatorScope scope(mutex_, database_);
  if (!BackendText::IsIdentifier(name)) return BadRequest("a chart name is letters, digits and _");
  if (!rows.is_array()) return BadRequest("chart rows must be a list of objects");
  // The whole chart is checked and converted before the first write, so a bad row late in the list
  // leaves the old chart selected.
  Json typed = Json::array();
  for (const auto& row : rows) {
    if (!row.is_object()) return BadRequest("chart rows must be a list of objects");
    Json out = Json::object();
    for (const auto& [key, value] : row.items()) {
      if (!BackendText::IsIdentifier(key)) return BadRequest("bad chart column name");
      // Chart cells are text, whatever the file wrote.
      out[key] = json::S(value.is_string() ? value.get<std::string>() : json::ToString(value, value.dump()));
    }
    typed.push_back(std::move(out));
  }
  const std::string text = typed.dump();
  // Measured on the typed JSON, which is longer than what the operator wrote because each cell
  // carries its wrapper.
  if (text.size() > 4 * MaxValueBytes) return TooLarge("the chart is too large");
  // A reload does not overwrite: it adds a new file and moves the chart's selection to it in the
  // same transaction. A client that still holds the former file id can go on reading that file.
  BackendStorage::Transaction transaction(database_);
  auto& insert = database_.Query("INSERT INTO chart_files(name, rows, created_at) VALUES(?1, ?2, ?3)", name, text,
                                 BackendTime::Iso(clock_.NowMs()));
  insert.Run();
  // Taken before the next insert, which would change it.
  const std::int64_t fileId = database_.LastInsertRowId();
  auto& select = database_.Query(
      "INSERT INTO charts(name, selected_file_id, seq) VALUES(?1, ?2, (SELECT COALESCE(MAX(seq), 0) + 1 FROM charts)) "
      "ON CONFLICT(name) DO UPDATE SET selected_file_id = excluded.selected_file_id",
      name, fileId);
  select.Run();
  // Both statements are judged together here; with either one failed, Commit is not reached.
  if (!insert.Ok() || !select.Ok() || !transaction.Commit()) return Stored();
  return BackendResult::Ok({{"fileId", fileId}});
}

// ---- Coupons ----

BackendResult BackendService::AddCoupon(const std::string& code, const std::string& title, const std::string& itemCode,
                                        int itemsCount, std::optional<int> uses) {
  OperatorScope scope(mutex_, database_);
  if (auto refusal = CheckPlainText(code, 64, "the coupon code")) return *refusal;
  if (auto refusal = CheckPlainText(title, 200, "the coupon title")) return *refusal;
  // An empty item code is allowed and means a coupon without an item; UseCoupon then answers with
  // an empty object.
  if (itemCode.size() > 8 || (!itemCode.empty() && !BackendText::IsIdentifier(itemCode)))
    return BadRequest("bad item code");
  // A coupon may give zero items, but a use limit, when there is one, has to allow at least one
  // use.
  if (itemsCount < 0 || (uses && *uses < 1)) return BadRequest("bad coupon count");
  const std::string uuid = PasswordHasher::RandomHex(16);
  // "remaining" is NULL for a coupon without a limit, and UseCoupon reads that as nothing to count
  // down.
  auto& insert = database_.Query(
      "INSERT INTO coupons(uuid, code, title, item_code, items_count, remaining, created_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
      uuid, code, title, itemCode, itemsCount, uses ? std::optional<std::string>(std::to_string(*uses)) : std::nullopt,
      BackendTime::Iso(clock_.NowMs()));
  insert.Run();
  if (insert.IsConstraintViolation()) return Duplicate("that coupon code exists");
  if (!insert.Ok()) return Stored();
  return BackendResult::Ok({{"uuid", uuid}}, "201");
}

// The uses are counted from coupon_uses, so coupons without a limit show a number as well.
// "remaining" is null for those.
Json BackendService::ListCoupons() {
  OperatorScope scope(mutex_, database_);
  Json list = Json::array();
  auto& query = database_.Query(
      "SELECT c.uuid, c.code, c.title, c.item_code, c.items_count, c.remaining, "
      "(SELECT COUNT(*) FROM coupon_uses u WHERE u.uuid = c.uuid) FROM coupons c ORDER BY c.seq");
  while (query.Step())
    list.push_back({{"uuid", query.Text(0)},
                    {"code", query.Text(1)},
                    {"title", query.Text(2)},
                    {"itemCode", query.Text(3)},
                    {"itemsCount", query.Int(4)},
                    {"remaining", query.IsNull(5) ? Json() : Json(query.Int(5))},
                    {"used", query.Int(6)}});
  return list;
}

BackendResult BackendService::UseCoupon(Context& context) {
  const std::string code = json::GetString(context.args, "code");
  if (auto refusal = CheckPlainText(code, 64, "the coupon code")) return *refusal;
  auto& find = database_.Query("SELECT uuid, item_code, items_count, remaining FROM coupons WHERE code = ?1", code);
  if (!find.Step()) return NotFound("no coupon has that code");
  // Copied out of the statement before the next query runs on the same connection.
  const std::string uuid = find.Text(0), itemCode = find.Text(1);
  const std::int64_t count = find.Int(2);
  const bool limited = !find.IsNull(3);
  const std::int64_t remaining = find.Int(3);
  // These early checks give the usual refusals without opening a write transaction; the statements
  // below decide again.
  auto& used = database_.Query("SELECT 1 FROM coupon_uses WHERE uuid = ?1 AND account = ?2", uuid, context.account);
  if (used.Step()) return Duplicate("this account has used that coupon");
  if (limited && remaining <= 0) return BackendResult::Fail("412", "PreconditionFailed", "that coupon is used up");

  // What was read above may be old by now: inside the transaction the use counts only when the
  // coupon still had one left (the row count says), whatever another server did meanwhile.
  BackendStorage::Transaction transaction(database_);
  auto& use = database_.Query("INSERT INTO coupon_uses(uuid, account, used_at) VALUES(?1, ?2, ?3)", uuid, context.account,
                              BackendTime::Iso(clock_.NowMs()));
  // The use is recorded first, and the UNIQUE pair of coupon and account stops a second one from
  // the same account before the count is touched.
  use.Run();
  if (use.IsConstraintViolation()) return Duplicate("this account has used that coupon");
  if (!use.Ok()) return Stored();
  if (limited) {
    // With one use left and two accounts at once, the first update takes it from 1 to 0. The
    // second finds no row with remaining above 0, changes nothing and answers 412, and its
    // recorded use goes with the uncommitted transaction.
    auto& take = database_.Query("UPDATE coupons SET remaining = remaining - 1 WHERE uuid = ?1 AND remaining > 0", uuid);
    take.Run();
    if (!take.Ok()) return Stored();
    if (database_.Changes() == 0) return BackendResult::Fail("412", "PreconditionFailed", "that coupon is used up");
  }
  if (!transaction.Commit()) return Stored();
  Json items = itemCode.empty() ? Json::object() : Json{{"code", itemCode}};
  return BackendResult::Ok({{"items", items}, {"itemsCount", count}, {"uuid", uuid}});
}

// The coupons this account has used, in the order of use; the codes are left out of the answer.
BackendResult BackendService::CouponList(Context& context) {
  Json rows = Json::array();
  auto& query = database_.Query(
      "SELECT c.uuid, c.title FROM coupon_uses u JOIN coupons c ON c.uuid = u.uuid WHERE u.account = ?1 ORDER BY u.seq",
      context.account);
  while (query.Step()) rows.push_back({{"uuid", json::S(query.Text(0))}, {"title", json::S(query.Text(1))}});
  return BackendResult::Ok({{"rows", rows}});
}

// ---- Admin posts ----

BackendResult BackendService::SendPost(const std::string& target, const std::string& title, const std::string& content,
                                       const std::string& itemCode, int itemCount, std::int64_t expirationMs) {
  OperatorScope scope(mutex_, database_);
  if (auto refusal = CheckPlainText(title, 200, "the title")) return *refusal;
  // The text is checked for length and encoding only, so unlike the title it may be empty and may
  // hold line breaks.
  if (content.size() > 4000 || !BackendText::IsValidUtf8(content)) return BadRequest("bad post text");
  if (itemCode.size() > 8 || (!itemCode.empty() && !BackendText::IsIdentifier(itemCode)))
    return BadRequest("bad item code");
  if (itemCount < 0) return BadRequest("bad item count");
  // A post that expires at this very millisecond is refused too, in line with kVisiblePosts, which
  // shows a post only while its expiration lies ahead.
  if (expirationMs <= clock_.NowMs()) return BadRequest("the post would be expired already");
  // An empty target means a post for all players. It is stored as NULL, which the queries below
  // match for any account.
  if (!target.empty() && !AccountExists(target)) return NotFound("no such account");
  const std::string id = NewId();
  auto& insert = database_.Query(
      "INSERT INTO posts(in_date, target, title, content, item_code, item_count, expiration_ms, sent_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
      id, target.empty() ? std::optional<std::string>() : std::optional<std::string>(target), title, content, itemCode,
      itemCount, expirationMs, BackendTime::Iso(clock_.NowMs()));
  insert.Run();
  if (!insert.Ok()) return Stored();
  return Created(id);
}

namespace {
// Posts for the account or for all, not expired and without a receipt from this account, newest
// first. PostList and ReceiveAllPosts read the columns by position, so a new one belongs at the
// end.
const char* kVisiblePosts =
    "SELECT in_date, title, content, item_code, item_count, expiration_ms, sent_at FROM posts p "
    "WHERE (p.target IS NULL OR p.target = ?1) AND p.expiration_ms > ?2 AND NOT EXISTS "
    "(SELECT 1 FROM post_receipts r WHERE r.post = p.in_date AND r.account = ?1) ORDER BY p.seq DESC";

// The item keeps its shape for an empty code too, so the client finds the same field in each post.
Json PostItem(const std::string& code) { return json::M({{"code", json::S(code)}}); }
}  // namespace

BackendResult BackendService::PostList(Context& context) {
  Json posts = Json::array();
  // The current time is bound as ?2, so an expired post drops out of the list without being
  // deleted.
  auto& query = database_.Query(kVisiblePosts, context.account, clock_.NowMs());
  while (query.Step())
    posts.push_back({{"inDate", json::S(query.Text(0))},
                     {"title", json::S(query.Text(1))},
                     {"content", json::S(query.Text(2))},
                     {"item", PostItem(query.Text(3))},
                     {"itemCount", json::N(query.Int(4))},
                     {"expirationDate", json::S(BackendTime::Iso(query.Int(5)))},
                     {"sentDate", json::S(query.Text(6))}});
  return BackendResult::Ok({{"fromAdmin", posts}});
}

BackendResult BackendService::ReceivePost(Context& context) {
  const std::string id = json::GetString(context.args, "inDate");
  // The same visibility rule as the list, but receipts are not looked at: a second claim passes
  // here and gets 409 from the insert below, where a foreign or expired post gets 404.
  auto& find = database_.Query(
      "SELECT item_code, item_count FROM posts WHERE in_date = ?1 AND (target IS NULL OR target = ?2) AND "
      "expiration_ms > ?3",
      id, context.account, clock_.NowMs());
  if (id.empty() || !find.Step()) return NotFound("no such post");
  const std::string code = find.Text(0);
  const std::int64_t count = find.Int(1);
  // The receipt is written before the item is answered, and its primary key of post and account
  // lets one claim through when two arrive together.
  auto& receipt = database_.Query("INSERT INTO post_receipts(post, account, received_at) VALUES(?1, ?2, ?3)", id,
                                  context.account, BackendTime::Iso(clock_.NowMs()));
  receipt.Run();
  if (receipt.IsConstraintViolation()) return Duplicate("that post was received already");
  if (!receipt.Ok()) return Stored();
  return BackendResult::Ok({{"inDate", json::S(id)}, {"item", PostItem(code)}, {"itemCount", json::N(count)}});
}

BackendResult BackendService::ReceiveAllPosts(Context& context) {
  // The posts are read to the end before the transaction starts, so no read of the receipts is
  // open while receipts are written.
  std::vector<std::pair<std::string, Json>> received;
  auto& query = database_.Query(kVisiblePosts, context.account, clock_.NowMs());
  while (query.Step())
    received.push_back({query.Text(0),
                        {{"inDate", json::S(query.Text(0))},
                         {"item", PostItem(query.Text(3))},
                         {"itemCount", json::N(query.Int(4))}}});
  BackendStorage::Transaction transaction(database_);
  Json items = Json::array();
  for (auto& [id, item] : received) {
    database_.Query("INSERT OR IGNORE INTO post_receipts(post, account, received_at) VALUES(?1, ?2, ?3)", id,
                    context.account, BackendTime::Iso(clock_.NowMs()))
        .Run();
    items.push_back(std::move(item));
  }
  // The items are answered only after all the receipts are stored. On a failure the client gets
  // none, and the posts stay in its list.
  if (!transaction.Commit()) return Stored();
  return BackendResult::Ok({{"items", items}});
}

// ---- The public table ----

namespace {
// A public row may name only its own account.
std::optional<BackendResult> CheckOwnPublic(const Json& params, const std::string& account) {
  // "userindate" may be left out; when it is there it has to be the caller's account, so a row
  // cannot pass for another player's.
  if (json::Has(params, "userindate") && json::GetString(params, "userindate") != account)
    return Forbidden("a row may only name its own account");
  // The range matches what RandomUsers accepts as its value. The type is tested first, so text or
  // a fraction gets a refusal and not a conversion.
  if (json::Has(params, "randomKey")) {
    const Json& key = params["randomKey"];
    if (!key.is_number_integer() || key.get<std::int64_t>() < 0 || key.get<std::int64_t>() > 99)
      return BadRequest("randomKey is a whole number from 0 to 99");
  }
  return std::nullopt;
}

// Without a whole number the column stays NULL, and RandomUsers leaves such rows out.
std::optional<std::int64_t> RandomKeyOf(const Json& data) {
  const Json& key = json::Get(data, "randomKey");
  if (key.is_number_integer()) return key.get<std::int64_t>();
  return std::nullopt;
}
}  // namespace

// Makes an account and its public row together, so that RandomUsers has someone to show before
// real players come. The provider "seed" is not among kProviders, so no federated login can reach
// such an account, and it has no custom id to log in with either.
BackendResult BackendService::AddNeighbour(const std::string& nickname, const std::string& lastLogin, const Json& row) {
  OperatorScope scope(mutex_, database_);
  if (auto refusal = CheckPlainText(nickname, 80, "the nickname")) return *refusal;
  if (static_cast<int>(BackendText::Length(nickname)) > MaxNicknameLength) return BadRequest("the nickname is too long");
  // Parsed only to test it; the text is stored as the operator wrote it.
  if (!BackendTime::Parse(lastLogin)) return BadRequest("lastLogin is an ISO date, like 2026-12-20T09:00:00Z");
  if (!row.is_object()) return BadRequest("a neighbour's row is an object");
  Json data = row;
  // A key left out is derived from the nickname and lands in 0 to 99: a hash of 12345 gives 45.
  // This spreads neighbours over the range that RandomUsers draws from.
  if (!json::Has(data, "randomKey")) data["randomKey"] = static_cast<int>(std::hash<std::string>{}(nickname) % 100);
  if (auto refusal = CheckParams(data)) return *refusal;
  const std::string account = NewId();
  // Set after the parameter check and over anything the file wrote, so the row names the account
  // just made. What CheckOwnPublic can still refuse below is the randomKey.
  data["userindate"] = account;
  if (auto refusal = CheckOwnPublic(data, account)) return *refusal;
  BackendStorage::Transaction transaction(database_);
  const std::string now = BackendTime::Iso(clock_.NowMs());
  auto& insert = database_.Query(
      "INSERT INTO accounts(in_date, provider, provider_subject, subscription_type, nickname, created_at, last_login) "
      "VALUES(?1, 'seed', ?2, 'google', ?2, ?3, ?4)",
      account, nickname, now, lastLogin);
  insert.Run();
  // The account insert breaks the UNIQUE rule when the nickname belongs to a player or an earlier
  // neighbour.
  if (insert.IsConstraintViolation()) return Duplicate("that nickname is taken");
  if (!insert.Ok()) return Stored();
  // The random key can be dereferenced without a test: it was filled in above when missing, and
  // CheckOwnPublic has refused anything but a whole number.
  auto& publicRow = database_.Query(
      "INSERT INTO public_rows(in_date, owner, tbl, data, random_key, updated_at) VALUES(?1, ?2, 'PublicUserInfo', ?3, ?4, ?5)",
      NewId(), account, data.dump(), std::to_string(*RandomKeyOf(data)), now);
  publicRow.Run();
  if (!publicRow.Ok()) return Stored();
  transaction.Commit();
  return Created(account);
}

BackendResult BackendService::PublicQuery(Context& context) {
  const std::string table = json::GetString(context.args, "table");
  if (auto refusal = CheckPublicTable(table)) return *refusal;
  const std::string column = json::GetString(context.args, "column");
  // The column becomes part of a JSON path, "$." and the name, so characters with a meaning in
  // paths have to stay out; the path itself is still bound as a value.
  if (!BackendText::IsIdentifier(column)) return BadRequest("bad column name");
  const std::string value = json::GetString(context.args, "value");
  const int limit = json::GetInt(context.args, "limit", 10);
  if (limit < 1 || limit > 100) return BadRequest("limit is 1 to 100");
  // Values are compared as text: a stored number 5 is found by "5", and the client need not know
  // the stored type. Later rows come first.
  auto& query = database_.Query(
      "SELECT in_date, owner, data, updated_at FROM public_rows WHERE tbl = ?1 AND "
      "CAST(json_extract(data, ?2) AS TEXT) = ?3 ORDER BY seq DESC LIMIT ?4",
      table, "$." + column, value, limit);
  std::vector<std::array<std::string, 4>> found;
  while (query.Step()) found.push_back({query.Text(2), query.Text(0), query.Text(1), query.Text(3)});
  // The step owns the texts and parses them once the lease is gone. Its names follow the order in
  // which the loop above filled the array: data, id, owner, time.
  context.finish = [found = std::move(found)](BackendResult& result) {
    Json& rows = result.body["rows"];
    for (const auto& [data, inDate, owner, updatedAt] : found) rows.push_back(TypedRow(data, inDate, owner, updatedAt));
  };
  return BackendResult::Ok({{"rows", Json::array()}});
}

BackendResult BackendService::PublicInsert(Context& context) {
  const std::string table = json::GetString(context.args, "table");
  if (auto refusal = CheckPublicTable(table)) return *refusal;
  const Json& params = json::Get(context.args, "params");
  if (auto refusal = CheckParams(params)) return *refusal;
  if (auto refusal = CheckOwnPublic(params, context.account)) return *refusal;
  const std::string id = NewId();
  // The key is copied out of the data into a column of its own, so RandomUsers can filter and sort
  // on it without opening the JSON.
  const auto key = RandomKeyOf(params);
  auto& insert = database_.Query(
      "INSERT INTO public_rows(in_date, owner, tbl, data, random_key, updated_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6)", id,
      context.account, table, params.dump(), key ? std::optional<std::string>(std::to_string(*key)) : std::nullopt,
      BackendTime::Iso(clock_.NowMs()));
  insert.Run();
  // UNIQUE(owner, tbl) allows an account one row per table; a client that gets this 409 has a row
  // to update instead.
  if (insert.IsConstraintViolation()) return Duplicate("this account has its row in that table");
  if (!insert.Ok()) return Stored();
  return Created(id);
}

BackendResult BackendService::PublicUpdate(Context& context) {
  const std::string table = json::GetString(context.args, "table");
  if (auto refusal = CheckPublicTable(table)) return *refusal;
  const std::string id = json::GetString(context.args, "inDate");
  const Json& params = json::Get(context.args, "params");
  if (auto refusal = CheckParams(params)) return *refusal;
  if (auto refusal = CheckOwnPublic(params, context.account)) return *refusal;
  auto& find = database_.Query("SELECT owner, data FROM public_rows WHERE in_date = ?1 AND tbl = ?2", id, table);
  if (id.empty() || !find.Step()) return NotFound("no such row");
  // A row of someone else answers 403, not 404; public rows can be read by other players, so that
  // it exists is no news.
  if (find.Text(0) != context.account) return Forbidden("that row belongs to another account");
  Json data = ParseStored(find.Text(1));
  // Merges by top-level name: {"a": 1, "b": 2} updated with {"b": 3} becomes {"a": 1, "b": 3}.
  data.update(params);
  // CheckParams measured the new columns alone; the merged row is measured here, as it may be
  // larger.
  if (ValueBytes(data) > MaxValueBytes) return TooLarge("the row is larger than the limit");
  // Taken from the merged data, so an update that does not mention randomKey keeps the old key and
  // does not clear it.
  const auto key = RandomKeyOf(data);
  auto& update = database_.Query(
      "UPDATE public_rows SET data = ?1, random_key = ?2, updated_at = ?3 WHERE in_date = ?4 AND owner = ?5", data.dump(),
      key ? std::optional<std::string>(std::to_string(*key)) : std::nullopt, BackendTime::Iso(clock_.NowMs()), id,
      context.account);
  update.Run();
  if (!update.Ok()) return Stored();
  return BackendResult::Ok(Json::object(), "204");
}

BackendResult BackendService::RandomUsers(Context& context) {
  const std::string table = json::GetString(context.args, "table");
  if (auto refusal = CheckPublicTable(table)) return *refusal;
  if (json::GetString(context.args, "column") != "randomKey") return BadRequest("random users are drawn by randomKey");
  // The defaults lie outside the accepted ranges, so an argument left out is refused below and not
  // guessed.
  const int value = json::GetInt(context.args, "value", -1);
  const int gap = json::GetInt(context.args, "gap", -1);
  const int limit = json::GetInt(context.args, "limit", 0);
  if (value < 0 || value > 99 || gap < 0 || limit < 1 || limit > 100) return BadRequest("bad random-user arguments");
  // Rows nearest the value come first; a gap above 0 also bounds the distance, gap 0 does not.
  auto& query = database_.Query(
      "SELECT p.owner, p.data, a.nickname, a.last_login FROM public_rows p JOIN accounts a ON a.in_date = p.owner "
      "WHERE p.tbl = ?1 AND p.owner <> ?2 AND p.random_key IS NOT NULL AND (?4 = 0 OR abs(p.random_key - ?3) <= ?4) "
      "ORDER BY abs(p.random_key - ?3), p.seq DESC LIMIT ?5",
      table, context.account, value, gap, limit);
  // With value 50 and gap 10, keys 40 to 60 qualify, and 45 comes before 58 as the nearer one.
  // With gap 0 all keys qualify, still nearest first. The caller's own row is left out, and equal
  // distances put the later row first.
  std::vector<std::array<std::string, 4>> found;
  while (query.Step()) found.push_back({query.Text(0), query.Text(1), query.Text(2), query.Text(3)});
  context.finish = [found = std::move(found)](BackendResult& result) {
    Json& rows = result.body["rows"];
    // Unlike the other public reads, this answer holds plain values without type wrappers, with
    // the row's data as an object under "table".
    for (const auto& [inDate, data, nickname, lastLogin] : found)
      rows.push_back({{"inDate", inDate}, {"nickname", nickname}, {"lastLogin", lastLogin}, {"table", ParseStored(data)}});
  };
  return BackendResult::Ok({{"rows", Json::array()}});
}

BackendResult BackendService::PublicRow(Context& context) {
  const std::string table = json::GetString(context.args, "table");
  if (auto refusal = CheckPublicTable(table)) return *refusal;
  const std::string id = json::GetString(context.args, "inDate");
  // No owner is asked for: a player may read another's public row when its id is known.
  auto& query = database_.Query("SELECT owner, data, updated_at FROM public_rows WHERE in_date = ?1 AND tbl = ?2", id, table);
  if (id.empty() || !query.Step()) return NotFound("no such row");
  return BackendResult::Ok({{"rows", Json::array({TypedRow(query.Text(1), id, query.Text(0), query.Text(2))})}});
}

// ---- Friends ----

namespace {
// Each of these selects (account, nickname, public data, public updatedAt, relation time) for ?1.
const char* kFriendRows =
    "SELECT f.friend, a.nickname, p.data, p.updated_at, f.since FROM friends f JOIN accounts a ON a.in_date = f.friend "
    "LEFT JOIN public_rows p ON p.owner = f.friend AND p.tbl = 'PublicUserInfo' WHERE f.account = ?1 ORDER BY f.seq";
// The other account here is the sender. The LEFT JOIN keeps a request from a player who has no
// public row yet.
const char* kReceivedRows =
    "SELECT r.sender, a.nickname, p.data, p.updated_at, r.sent_at FROM friend_requests r "
    "JOIN accounts a ON a.in_date = r.sender LEFT JOIN public_rows p ON p.owner = r.sender AND p.tbl = 'PublicUserInfo' "
    "WHERE r.receiver = ?1 ORDER BY r.seq";
// The same with the sides swapped: the caller is the sender, and the receiver's data is shown.
const char* kSentRows =
    "SELECT r.receiver, a.nickname, p.data, p.updated_at, r.sent_at FROM friend_requests r "
    "JOIN accounts a ON a.in_date = r.receiver LEFT JOIN public_rows p ON p.owner = r.receiver AND "
    "p.tbl = 'PublicUserInfo' WHERE r.sender = ?1 ORDER BY r.seq";
}  // namespace

// Reads the columns by position, so the three selects above have to keep one order: account,
// nickname, data, public update time, relation time.
BackendResult BackendService::FriendRows(const char* sql, const std::string& account) {
  Json rows = Json::array();
  auto& query = database_.Query(sql, account);
  while (query.Step()) {
    // A player without a public row gives an empty object, so the fields taken from it below are
    // absent and the entry still appears.
    const Json data = query.IsNull(2) ? Json::object() : ParseStored(query.Text(2));
    // When there is no public row, the time of the friendship or request stands in as updatedAt.
    rows.push_back({{"inDate", json::S(query.Text(0))},
                    {"nickname", json::S(query.Text(1))},
                    {"clearedQuest", json::S(json::GetString(data, "clearedQuest"))},
                    {"pets", json::S(json::GetString(data, "pets"))},
                    {"furnitureSkin", json::S(json::GetString(data, "furnitureSkin"))},
                    {"updatedAt", json::S(query.IsNull(3) ? query.Text(4) : query.Text(3))},
                    {"createdAt", json::S(query.Text(4))}});
  }
  return BackendResult::Ok({{"rows", rows}});
}

BackendResult BackendService::FriendList(Context& context) { return FriendRows(kFriendRows, context.account); }
BackendResult BackendService::ReceivedRequests(Context& context) { return FriendRows(kReceivedRows, context.account); }
BackendResult BackendService::SentRequests(Context& context) { return FriendRows(kSentRows, context.account); }

namespace {
// The order of the two names matters: a goes to ?1 and b to ?2, so for kHasRequest the sender
// comes first.
bool Exists(BackendStorage& database, const char* sql, const std::string& a, const std::string& b) {
  auto& query = database.Query(sql, a, b);
  return query.Step();
}
std::int64_t FriendCount(BackendStorage& database, const std::string& account) {
  auto& query = database.Query("SELECT COUNT(*) FROM friends WHERE account = ?1", account);
  return query.Step() ? query.Int(0) : 0;
}
// A friendship is stored as two rows, one for each side, so asking in one direction is enough.
constexpr const char* kAreFriends = "SELECT 1 FROM friends WHERE account = ?1 AND friend = ?2";
// Inside a write transaction: the two accounts' rows stay locked until the commit, so the counts
// read after it hold for the write, whatever another server does with either account meanwhile.
// Always in one order, so two such transactions never wait on each other in a circle.
void LockAccounts(BackendStorage& database, const std::string& a, const std::string& b) {
  auto& lock = database.Query("SELECT in_date FROM accounts WHERE in_date = ?1 OR in_date = ?2 ORDER BY in_date /*row lock*/",
                              a, b);
  // Stepped to the end so that both rows are reached, not just the first; the values are not used.
  while (lock.Step()) {
  }
}
constexpr const char* kHasRequest = "SELECT 1 FROM friend_requests WHERE sender = ?1 AND receiver = ?2";
}  // namespace

BackendResult BackendService::RequestFriend(Context& context) {
  const std::string target = json::GetString(context.args, "inDate");
  if (target == context.account) return BadRequest("one cannot befriend oneself");
  if (target.empty() || !AccountExists(target)) return NotFound("no such account");
  // These two checks answer the common cases early. A request in the other direction does not stop
  // this one; AcceptFriend clears both.
  if (Exists(database_, kAreFriends, context.account, target)) return Duplicate("already friends");
  if (Exists(database_, kHasRequest, context.account, target)) return Duplicate("already asked");
  // Read before the transaction opens, so the locked stretch stays short.
  const int max = Limit("maxFriends", DefaultMaxFriends);
  BackendStorage::Transaction transaction(database_);
  LockAccounts(database_, context.account, target);
  // Counted after the accounts are locked. Both lists need room, although the friendship is made
  // only on acceptance; open requests themselves do not count.
  if (FriendCount(database_, context.account) >= max || FriendCount(database_, target) >= max)
    return BackendResult::Fail("412", "PreconditionFailed", "the friend list is full");
  auto& insert = database_.Query("INSERT INTO friend_requests(sender, receiver, sent_at) VALUES(?1, ?2, ?3)",
                                 context.account, target, BackendTime::Iso(clock_.NowMs()));
  insert.Run();
  // Two equal requests at once can both pass the early check, and UNIQUE(sender, receiver) turns
  // the second away.
  if (insert.IsConstraintViolation()) return Duplicate("already asked");
  if (!insert.Ok()) return Stored();
  // Stored inside the transaction, so a request that is not kept leaves no notification in the
  // table.
  Notify(target, {{"type", "friendRequestReceived"}, {"inDate", context.account}});
  if (!transaction.Commit()) return Stored();
  return BackendResult::Ok(Json::object(), "204");
}

// The caller takes back a request of their own, so the caller is bound as the sender. The delete
// also serves as the check: zero changed rows means that there was none.
BackendResult BackendService::RevokeRequest(Context& context) {
  const std::string target = json::GetString(context.args, "inDate");
  database_.Query("DELETE FROM friend_requests WHERE sender = ?1 AND receiver = ?2", context.account, target).Run();
  if (database_.Changes() == 0) return NotFound("no such request");
  return BackendResult::Ok(Json::object(), "204");
}

BackendResult BackendService::RejectFriend(Context& context) {
  const std::string target = json::GetString(context.args, "inDate");
  // The mirror of RevokeRequest: here the caller is the receiver, so the two bound values change
  // places. The sender gets no notification.
  database_.Query("DELETE FROM friend_requests WHERE sender = ?1 AND receiver = ?2", target, context.account).Run();
  if (database_.Changes() == 0) return NotFound("no such request");
  return BackendResult::Ok(Json::object(), "204");
}

BackendResult BackendService::AcceptFriend(Context& context) {
  const std::string target = json::GetString(context.args, "inDate");
  // Checked in one direction: the target must have asked the caller, so nobody can accept a
  // request they sent themselves.
  if (target.empty() || !Exists(database_, kHasRequest, target, context.account)) return NotFound("no such request");
  const int max = Limit("maxFriends", DefaultMaxFriends);
  BackendStorage::Transaction transaction(database_);
  LockAccounts(database_, context.account, target);
  // Checked again at acceptance, because either list may have filled up since the request was
  // made.
  if (FriendCount(database_, context.account) >= max || FriendCount(database_, target) >= max)
    return BackendResult::Fail("412", "PreconditionFailed", "the friend list is full");
  // The request is taken by the delete: of two accepts at once, only one finds it.
  database_.Query("DELETE FROM friend_requests WHERE (sender = ?1 AND receiver = ?2) OR (sender = ?2 AND receiver = ?1)",
                  target, context.account)
      .Run();
  // The delete above also removes a request in the opposite direction, so players who asked each
  // other have no leftover once they are friends.
  if (database_.Changes() == 0) return NotFound("no such request");
  const std::string now = BackendTime::Iso(clock_.NowMs());
  // One row for each side. OR IGNORE lets a side that exists already keep its row and its "since"
  // time.
  const char* insert = "INSERT OR IGNORE INTO friends(account, friend, since) VALUES(?1, ?2, ?3)";
  database_.Query(insert, context.account, target, now).Run();
  database_.Query(insert, target, context.account, now).Run();
  // The player who asked is told; the one accepting learns it from the answer.
  Notify(target, {{"type", "friendRequestAccepted"}, {"inDate", context.account}});
  if (!transaction.Commit()) return Stored();
  return BackendResult::Ok(Json::object(), "204");
}

// Both rows go in one statement, so the friendship ends for the two sides together, whoever of
// them asks.
BackendResult BackendService::BreakFriend(Context& context) {
  const std::string target = json::GetString(context.args, "inDate");
  database_.Query("DELETE FROM friends WHERE (account = ?1 AND friend = ?2) OR (account = ?2 AND friend = ?1)",
                  context.account, target)
      .Run();
  if (database_.Changes() == 0) return NotFound("not friends");
  return BackendResult::Ok(Json::object(), "204");
}

Json BackendService::TakeNotifications(const std::string& account) {
  Json events = Json::array();
  // Most polls find nothing: only then is there a write.
  if (!database_.Query("SELECT 1 FROM notifications WHERE account = ?1 LIMIT 1", account).Step()) return events;
  // Taken and removed in one statement, so two processes never both hand on one notification.
  auto& taken = database_.Query("DELETE FROM notifications WHERE account = ?1 RETURNING seq, note", account);
  // The notes are copied first and sorted after, because RETURNING promises no order. Sorting the
  // pairs goes by seq, which is the order in which they were stored.
  std::vector<std::pair<std::int64_t, std::string>> notes;
  while (taken.Step()) notes.emplace_back(taken.Int(0), taken.Text(1));
  std::sort(notes.begin(), notes.end());
  // A note that does not parse becomes an empty object, and the others are still handed on.
  for (const auto& [seq, note] : notes) events.push_back(ParseStored(note));
  return events;
}

BackendResult BackendService::Notifications(Context& context) {
  return BackendResult::Ok({{"events", TakeNotifications(context.account)}});
}

// ---- Messages ----

namespace {
// The accounts table is joined twice, once for each nickname. MessageRow reads the eight columns
// by position, so the message selects in this part share one column list.
const char* kReceivedMessageRows =
    "SELECT m.in_date, m.sender, s.nickname, m.receiver, r.nickname, m.content, m.is_read, m.sent_at FROM messages m "
    "JOIN accounts s ON s.in_date = m.sender JOIN accounts r ON r.in_date = m.receiver "
    "WHERE m.receiver = ?1 AND m.receiver_deleted = 0 ORDER BY m.seq DESC";
// Differs from the received list in whose id and whose deleted mark it tests, so a message one
// side deleted stays visible to the other.
const char* kSentMessageRows =
    "SELECT m.in_date, m.sender, s.nickname, m.receiver, r.nickname, m.content, m.is_read, m.sent_at FROM messages m "
    "JOIN accounts s ON s.in_date = m.sender JOIN accounts r ON r.in_date = m.receiver "
    "WHERE m.sender = ?1 AND m.sender_deleted = 0 ORDER BY m.seq DESC";

Json MessageRow(const BackendStorage::Statement& query) {
  return {{"inDate", json::S(query.Text(0))},       {"sender", json::S(query.Text(1))},
          {"senderNickname", json::S(query.Text(2))}, {"receiver", json::S(query.Text(3))},
          {"receiverNickname", json::S(query.Text(4))}, {"content", json::S(query.Text(5))},
          {"isRead", json::Bool(query.Int(6) != 0)},   {"sentDate", json::S(query.Text(7))}};
}
}  // namespace

// No limit is applied here; SendMessage keeps both boxes within maxMessages when it adds to them.
BackendResult BackendService::MessageRows(const char* sql, const std::string& account) {
  Json rows = Json::array();
  auto& query = database_.Query(sql, account);
  while (query.Step()) rows.push_back(MessageRow(query));
  return BackendResult::Ok({{"rows", rows}});
}

BackendResult BackendService::ReceivedMessages(Context& context) { return MessageRows(kReceivedMessageRows, context.account); }
BackendResult BackendService::SentMessages(Context& context) { return MessageRows(kSentMessageRows, context.account); }

BackendResult BackendService::SendMessage(Context& context) {
  const std::string target = json::GetString(context.args, "inDate");
  const std::string content = json::GetString(context.args, "content");
  if (content.empty() || !BackendText::IsValidUtf8(content)) return BadRequest("a message is non-empty UTF-8 text");
  // The length is taken after the UTF-8 check above, so it is counted on well-formed text.
  if (BackendText::Length(content) > static_cast<std::size_t>(MaxMessageLength)) return TooLarge("the message is too long");
  if (target.empty() || !AccountExists(target)) return NotFound("no such account");
  // Friendship is required when sending only; messages sent before a friendship ended stay
  // readable.
  if (!Exists(database_, kAreFriends, context.account, target)) return Forbidden("messages go to friends only");
  const int max = Limit("maxMessages", DefaultMaxMessages);
  BackendStorage::Transaction transaction(database_);
  // Both accounts are locked before the boxes are counted, so two messages sent at once cannot
  // both take the last place.
  LockAccounts(database_, context.account, target);
  auto& sent = database_.Query("SELECT COUNT(*) FROM messages WHERE sender = ?1 AND sender_deleted = 0", context.account);
  // A full sent box has its own code, 405, while a full box at the friend's side gives 412 below,
  // so the client can say whose box to clear. Messages the sender deleted do not count.
  if (sent.Step() && sent.Int(0) >= max) return BackendResult::Fail("405", "MaxMessages", "the sent box is full");
  auto& inbox = database_.Query("SELECT COUNT(*) FROM messages WHERE receiver = ?1 AND receiver_deleted = 0", target);
  if (inbox.Step() && inbox.Int(0) >= max)
    return BackendResult::Fail("412", "PreconditionFailed", "the friend's message box is full");
  const std::string id = NewId();
  auto& insert = database_.Query(
      "INSERT INTO messages(in_date, sender, receiver, content, sent_at) VALUES(?1, ?2, ?3, ?4, ?5)", id, context.account,
      target, content, BackendTime::Iso(clock_.NowMs()));
  insert.Run();
  if (!insert.Ok() || !transaction.Commit()) return Stored();
  return Created(id);
}

BackendResult BackendService::ReadReceivedMessage(Context& context) {
  const std::string id = json::GetString(context.args, "inDate");
  // One statement marks the message and checks that the caller may read it: zero rows means a
  // wrong id, another receiver, or a message the receiver deleted. Reading a message twice still
  // matches the row, so it succeeds again.
  database_.Query("UPDATE messages SET is_read = 1 WHERE in_date = ?1 AND receiver = ?2 AND receiver_deleted = 0", id,
                  context.account)
      .Run();
  if (database_.Changes() == 0) return NotFound("no such message");
  // Asks by id alone, since the update above has shown that the message belongs to the caller.
  auto& query = database_.Query(
      "SELECT m.in_date, m.sender, s.nickname, m.receiver, r.nickname, m.content, m.is_read, m.sent_at FROM messages m "
      "JOIN accounts s ON s.in_date = m.sender JOIN accounts r ON r.in_date = m.receiver WHERE m.in_date = ?1",
      id);
  if (!query.Step()) return NotFound("no such message");
  return BackendResult::Ok({{"row", MessageRow(query)}});
}

// Leaves is_read alone, so the sender can look at a message and see whether the receiver has read
// it.
BackendResult BackendService::ReadSentMessage(Context& context) {
  const std::string id = json::GetString(context.args, "inDate");
  auto& query = database_.Query(
      "SELECT m.in_date, m.sender, s.nickname, m.receiver, r.nickname, m.content, m.is_read, m.sent_at FROM messages m "
      "JOIN accounts s ON s.in_date = m.sender JOIN accounts r ON r.in_date = m.receiver "
      "WHERE m.in_date = ?1 AND m.sender = ?2 AND m.sender_deleted = 0",
      id, context.account);
  if (!query.Step()) return NotFound("no such message");
  return BackendResult::Ok({{"row", MessageRow(query)}});
}

BackendResult BackendService::DeleteReceivedMessage(Context& context) { return DeleteMessage(context, true); }
BackendResult BackendService::DeleteSentMessage(Context& context) { return DeleteMessage(context, false); }

// Each side hides the message from its own box by a mark. After the receiver deletes, the sender
// still sees it; when the sender deletes too, the row itself goes.
BackendResult BackendService::DeleteMessage(Context& context, bool received) {
  const std::string id = json::GetString(context.args, "inDate");
  database_.Query(received ? "UPDATE messages SET receiver_deleted = 1 WHERE in_date = ?1 AND receiver = ?2 AND "
                             "receiver_deleted = 0"
                           : "UPDATE messages SET sender_deleted = 1 WHERE in_date = ?1 AND sender = ?2 AND "
                             "sender_deleted = 0",
                  id, context.account)
      .Run();
  // Read before the cleanup below, whose own count would replace this one.
  if (database_.Changes() == 0) return NotFound("no such message");
  // Matches only once both marks are set, so after the first side's deletion it removes nothing.
  database_.Query("DELETE FROM messages WHERE in_date = ?1 AND sender_deleted = 1 AND receiver_deleted = 1", id).Run();
  return BackendResult::Ok(Json::object(), "204");
}

// ---- Rank tables ----

BackendResult BackendService::AddRankTable(const std::string& title) {
  OperatorScope scope(mutex_, database_);
  if (auto refusal = CheckPlainText(title, 100, "the rank table title")) return *refusal;
  // Clients name a table by this id; titles need not be unique.
  const std::string uuid = PasswordHasher::RandomHex(16);
  auto& insert = database_.Query("INSERT INTO rank_tables(uuid, title) VALUES(?1, ?2)", uuid, title);
  insert.Run();
  if (!insert.Ok()) return Stored();
  return BackendResult::Ok({{"uuid", uuid}}, "201");
}

BackendResult BackendService::SetRankScore(const std::string& tableUuid, const std::string& account, std::int64_t score) {
  OperatorScope scope(mutex_, database_);
  auto& table = database_.Query("SELECT 1 FROM rank_tables WHERE uuid = ?1", tableUuid);
  if (!table.Step()) return NotFound("no such rank table");
  if (!AccountExists(account)) return NotFound("no such account");
  // Replaces the earlier score even when the new one is lower. The time is renewed with it, and on
  // equal scores it decides who ranks higher.
  database_.Query(
      "INSERT INTO rank_scores(table_uuid, account, score, updated_ms) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(table_uuid, account) DO UPDATE SET score = excluded.score, updated_ms = excluded.updated_ms",
      tableUuid, account, score, clock_.NowMs())
      .Run();
  return BackendResult::Ok();
}

BackendResult BackendService::RankTables(Context&) {
  Json rows = Json::array();
  auto& query = database_.Query("SELECT title, uuid FROM rank_tables ORDER BY seq");
  while (query.Step()) rows.push_back({{"title", json::S(query.Text(0))}, {"uuid", json::S(query.Text(1))}});
  // The number of tables in this answer, which is all of them, as the list is not paged.
  const auto count = rows.size();
  return BackendResult::Ok({{"rows", rows}, {"totalCount", count}});
}

namespace {
// Numbers the players of the table bound as ?1; the callers add their own SELECT and bind from ?2
// on. Ranks are not shared: scores 90, 80 and 80 give ranks 1, 2 and 3, and of the equal ones the
// score set earlier comes first. The account id settles what is still equal, so pages do not shift
// between calls.
const char* kRanked =
    "WITH ranked AS (SELECT s.account, s.score, a.nickname, ROW_NUMBER() OVER (ORDER BY s.score DESC, s.updated_ms, "
    "s.account) AS rank FROM rank_scores s JOIN accounts a ON a.in_date = s.account WHERE s.table_uuid = ?1) ";

// Reads rank, score, nickname and account by position, the order in which both selects below name
// them.
Json RankRow(const BackendStorage::Statement& query) {
  return {{"rank", json::N(query.Int(0))},
          {"score", json::N(query.Int(1))},
          {"nickname", query.Text(2)},
          {"gamerInDate", json::S(query.Text(3))}};
}
}  // namespace

BackendResult BackendService::MyRank(Context& context) {
  const std::string uuid = json::GetString(context.args, "uuid");
  const int gap = json::GetInt(context.args, "gap", 0);
  // The gap counts to both sides, so 50 allows up to 101 rows.
  if (gap < 0 || gap > 50) return BadRequest("gap is 0 to 50");
  auto& table = database_.Query("SELECT 1 FROM rank_tables WHERE uuid = ?1", uuid);
  if (uuid.empty() || !table.Step()) return NotFound("no such rank table");
  // Built once and static, so the text behind c_str stays in place. The caller's own rank is
  // "mine": at rank 5 with gap 2 the answer is ranks 3 to 7, at rank 1 it is 1 to 3.
  static const std::string sql = std::string(kRanked) +
                                 "SELECT rank, score, nickname, account FROM ranked, (SELECT rank AS mine FROM ranked "
                                 "WHERE account = ?2) AS me WHERE rank BETWEEN mine - ?3 AND mine + ?3 ORDER BY rank";
  Json rows = Json::array();
  auto& query = database_.Query(sql.c_str(), uuid, context.account, gap);
  while (query.Step()) rows.push_back(RankRow(query));
  // Without a score there is no "mine" to join with, so the query gives no rows at all.
  if (rows.empty()) return NotFound("this account has no score in that table");
  return BackendResult::Ok({{"rows", rows}});
}

BackendResult BackendService::RankRange(Context& context) {
  const std::string uuid = json::GetString(context.args, "uuid");
  const int count = json::GetInt(context.args, "count", 0);
  const int offset = json::GetInt(context.args, "offset", 0);
  // The default count of 0 is out of range, so a client has to say how many rows it wants.
  if (count < 1 || count > 100 || offset < 0) return BadRequest("count is 1 to 100, offset 0 or more");
  auto& table = database_.Query("SELECT 1 FROM rank_tables WHERE uuid = ?1", uuid);
  if (uuid.empty() || !table.Step()) return NotFound("no such rank table");
  static const std::string sql =
      std::string(kRanked) + "SELECT rank, score, nickname, account FROM ranked ORDER BY rank LIMIT ?2 OFFSET ?3";
  Json rows = Json::array();
  // Offset 20 with count 10 gives ranks 21 to 30. An offset past the last player gives an empty
  // list and not an error.
  auto& query = database_.Query(sql.c_str(), uuid, count, offset);
  while (query.Step()) rows.push_back(RankRow(query));
  return BackendResult::Ok({{"rows", rows}});
}

// ---- Chat ----

BackendResult BackendService::ChatConnected(Context& context) { return chat_.IsConnected(context.token); }
// Chat counts as enabled until an operator stores something other than "1", so a new database
// starts with it on.
BackendResult BackendService::ChatEnabled(Context&) {
  return BackendResult::Ok({{"enabled", Setting("chatEnabled", "1") == "1"}});
}
BackendResult BackendService::ChatChannels(Context& context) {
  return chat_.Channels(json::GetString(context.args, "group"));
}
BackendResult BackendService::ChatJoin(Context& context) {
  // Tested when joining only; the other chat calls here do not look at the switch.
  if (Setting("chatEnabled", "1") != "1") return BackendResult::Fail("412", "PreconditionFailed", "chat is switched off");
  // The options come with the join and are applied first; when they are refused, the player does
  // not join.
  if (auto options = chat_.Options(context.token, context.args); !options.isSuccess) return options;
  // The nickname comes from the account and not from the arguments, so a player cannot speak under
  // another name.
  return chat_.Join(context.token, NicknameOf(context.account), context.args);
}
BackendResult BackendService::ChatOptions(Context& context) { return chat_.Options(context.token, context.args); }
BackendResult BackendService::ChatLeave(Context& context) { return chat_.Leave(context.token); }
BackendResult BackendService::ChatSend(Context& context) { return chat_.Send(context.token, context.args); }
BackendResult BackendService::ChatPoll(Context& context) { return chat_.Poll(context.token); }
BackendResult BackendService::ChatReset(Context& context) { return chat_.Reset(context.token); }
BackendResult BackendService::ChatBlock(Context& context) { return chat_.Block(context.token, context.args); }
BackendResult BackendService::ChatUnblock(Context& context) { return chat_.Unblock(context.token, context.args); }

// ---- Operator side ----

BackendResult BackendService::AddChatChannel(const std::string& group, const std::string& alias,
                                             const std::string& address, int port, int usersElsewhere) {
  // The chat object does the checking and storing; this class adds the operator's lock, as for the
  // other chat methods below.
  OperatorScope scope(mutex_, database_);
  return chat_.AddChannel(group, alias, address, port, usersElsewhere);
}

BackendResult BackendService::SetChatChannelUsers(const std::string& alias, int usersElsewhere) {
  OperatorScope scope(mutex_, database_);
  return chat_.SetUsersElsewhere(alias, usersElsewhere);
}

void BackendService::ChatBroadcast(const std::string& group, const std::string& text) {
  OperatorScope scope(mutex_, database_);
  chat_.Broadcast(group, text);
}

void BackendService::ChatNotify(const std::string& subject, const std::string& text) {
  OperatorScope scope(mutex_, database_);
  chat_.Notify(subject, text);
}

void BackendService::SetChatFilterWords(std::vector<std::string> words) {
  OperatorScope scope(mutex_, database_);
  chat_.SetFilterWords(std::move(words));
}

BackendResult BackendService::SetServerStatus(int status) {
  OperatorScope scope(mutex_, database_);
  if (status < 0 || status > 2) return BadRequest("server status is 0 (online), 1 (offline) or 2 (maintenance)");
  // Written to the settings table, so processes that share the database read the same status on
  // their next request.
  PutSetting("serverStatus", std::to_string(status));
  return BackendResult::Ok();
}

BackendResult BackendService::SetLatestVersion(const std::string& version) {
  OperatorScope scope(mutex_, database_);
  // Checked on the way in, so LatestVersion can pass the stored text on without looking at it.
  if (!IsVersionText(version)) return BadRequest("a version is numbers joined by dots, like 1.5 or 1.5.2");
  PutSetting("latestVersion", version);
  return BackendResult::Ok();
}

BackendResult BackendService::SetLimit(const std::string& name, int value) {
  OperatorScope scope(mutex_, database_);
  // These are the two names that RequestFriend, AcceptFriend and SendMessage read through Limit; a
  // new limit has to be allowed here as well.
  if (name != "maxFriends" && name != "maxMessages") return BadRequest("unknown limit");
  if (value < 1 || value > 10000) return BadRequest("a limit is 1 to 10000");
  // A lower limit removes nothing: friends and messages above it stay, and further ones are
  // refused until the count falls below it.
  PutSetting(name, std::to_string(value));
  return BackendResult::Ok();
}

BackendResult BackendService::SetChatEnabled(bool enabled) {
  OperatorScope scope(mutex_, database_);
  // ChatEnabled and ChatJoin compare with "1", so the two texts written here have to stay as they
  // are.
  PutSetting("chatEnabled", enabled ? "1" : "0");
  return BackendResult::Ok();
}

Json BackendService::ListAccounts() {
  OperatorScope scope(mutex_, database_);
  Json list = Json::array();
  // Whether a token exists is worked out in the query, so the token itself is not read.
  auto& query = database_.Query(
      "SELECT in_date, subscription_type, nickname, country, created_at, last_login, push_token IS NOT NULL FROM accounts "
      "ORDER BY created_at, in_date");
  while (query.Step())
    list.push_back({{"inDate", query.Text(0)},
                    {"subscriptionType", query.Text(1)},
                    {"nickname", query.IsNull(2) ? Json() : Json(query.Text(2))},
                    {"country", query.IsNull(3) ? Json() : Json(query.Text(3))},
                    {"createdAt", query.Text(4)},
                    {"lastLogin", query.Text(5)},
                    // Whether the device registered for push messages; the token itself is not shown.
                    {"hasPushToken", query.Int(6) != 0}});
  return list;
}

// An operator's view of one player, with private and public rows side by side. An unknown account
// gives two empty lists, not an error.
Json BackendService::PlayerRows(const std::string& account) {
  OperatorScope scope(mutex_, database_);
  Json out = {{"account", account}, {"private", Json::array()}, {"public", Json::array()}};
  auto& priv = database_.Query(
      "SELECT r.seq, r.tbl, r.in_date, r.updated_at, v.name, v.kind, v.value FROM private_rows r "
      "LEFT JOIN private_values v ON v.row_seq = r.seq WHERE r.owner = ?1 ORDER BY r.tbl, r.seq, v.name",
      account);
  // The same grouping as in PrivateRows: one line arrives per value, sorted so that a row's values
  // are adjacent, and a change of seq opens the next entry. Here the tables come in order of name
  // and the oldest row first.
  std::int64_t current = -1;
  while (priv.Step()) {
    if (priv.Int(0) != current) {
      current = priv.Int(0);
      out["private"].push_back(
          {{"table", priv.Text(1)}, {"inDate", priv.Text(2)}, {"data", Json::object()}, {"updatedAt", priv.Text(3)}});
    }
    // Unwrap takes the type wrapper off again, so the operator sees plain values. A row without
    // values has a NULL name here and keeps its empty data object.
    if (!priv.IsNull(4)) out["private"].back()["data"][priv.Text(4)] = json::Unwrap(Json{{priv.Text(5), priv.Text(6)}});
  }
  auto& pub = database_.Query("SELECT tbl, in_date, data, updated_at FROM public_rows WHERE owner = ?1 ORDER BY tbl, seq",
                              account);
  while (pub.Step())
    out["public"].push_back(
        {{"table", pub.Text(0)}, {"inDate", pub.Text(1)}, {"data", ParseStored(pub.Text(2))}, {"updatedAt", pub.Text(3)}});
  return out;
}

// Empty means without charts, coupons and posts; accounts are not counted, so a database that has
// only players still gets the seed.
bool BackendService::IsEmpty() {
  OperatorScope scope(mutex_, database_);
  auto& query = database_.Query(
      "SELECT (SELECT COUNT(*) FROM charts) + (SELECT COUNT(*) FROM coupons) + (SELECT COUNT(*) FROM posts)");
  // A query that fails counts as not empty, so nothing is seeded into a database that could not be
  // read.
  return query.Step() && query.Int(0) == 0;
}

BackendResult BackendService::UnderSchemaLock(const std::function<BackendResult()>& work) {
  OperatorScope scope(mutex_, database_);
  // Stands as the answer if the storage does not get to run the work, for example because the lock
  // could not be had.
  BackendResult result = BackendResult::Fail("503", "ServiceUnavailable", "the database does not answer");
  // The work may call operator methods of this service: they take mutex_ again on the same thread,
  // which its recursive kind allows.
  database_.UnderSchemaLock([&] { result = work(); });
  return result;
}

}  // namespace sdk
