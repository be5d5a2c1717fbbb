#include "engine/Prefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/SqliteFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Durability: journal_mode=WAL with synchronous=NORMAL. Every write is its own commit, and a
// commit is appended to the -wal file with write() before sqlite3_step returns; from then on
// the data is in the OS, so killing the process (the crash we must survive) cannot lose it, and
// the next open replays the WAL. What NORMAL gives up is an fsync per commit, so a power cut
// may lose the last commits (never the file's integrity); syncing each commit (FULL) costs a
// disk flush per write, milliseconds on phones, for a game that writes settings every frame or
// so at busy moments. Checkpoints still fsync.
constexpr int kBusyTimeoutMs = 2000;  // another process holding the file: wait, then fail the call

using Value = std::variant<int, std::string, std::monostate>;  // monostate: a row of another kind

struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

enum class OpenResult { Ok, Damaged, Failed };

struct Store {
  std::mutex mutex;
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> cache;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  std::string path;
  std::vector<std::string> pendingErrors;  // logged once the lock is released
  int batchDepth = 0;
  bool batchOpen = false;  // a transaction is open on `db`
  bool sound = false;      // the file passed its checks: closing may write the -wal into it

  void Close() {
    if (batchOpen && db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    batchOpen = false;
    // A clean close leaves everything in the file itself and the -wal empty.
    std::string error;
    if (db && sound && !SqliteFiles::Checkpoint(db, true, error))
      pendingErrors.push_back("Prefs: checkpoint of '" + path + "' at close failed: " + error);
    sound = false;
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    upsert = remove = removeAll = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
    path.clear();
    cache.clear();
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

// Holds the store's lock. Errors found meanwhile are logged after it is released, because a log
// listener may call back into Prefs (the crash reporter keeps errors in stored settings).
class Access {
 public:
  Access() : store(TheStore()), lock_(store.mutex) {}
  ~Access() {
    std::vector<std::string> errors = std::move(store.pendingErrors);
    store.pendingErrors.clear();
    lock_.unlock();
    // A write that fails inside a listener of our own failure line is not reported again, or a
    // full disk would recurse without end.
    thread_local bool reporting = false;
    if (reporting || errors.empty()) return;
    reporting = true;
    try {
      for (const std::string& line : errors) Log::Error(line);
    } catch (...) {
      // a throwing listener must not take the caller down
    }
    reporting = false;
  }
  Access(const Access&) = delete;
  Access& operator=(const Access&) = delete;

  Store& store;

 private:
  std::unique_lock<std::mutex> lock_;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
  return std::string(sqlite3_errstr(rc)) + (db ? std::string(" (") + sqlite3_errmsg(db) + ")" : std::string());
}

// Runs a statement and hands each row to `row`; returns the first failing code or SQLITE_OK.
template <typename RowFn>
int Run(sqlite3* db, const char* sql, RowFn&& row) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Run(sqlite3* db, const char* sql) {
  return Run(db, sql, [](sqlite3_stmt*) {});
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const void* bytes = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return std::string(static_cast<const char*>(bytes ? bytes : ""), static_cast<std::size_t>(size));
}

Value ReadValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 number = sqlite3_column_int64(statement, column);
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::monostate{};
      return static_cast<int>(number);
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      return ColumnText(statement, column);
    default:
      return std::monostate{};
  }
}

// Opens `path` into `store`, checks it and loads it. On Damaged or Failed the store is closed
// and `reason` says why.
OpenResult TryOpen(Store& store, const std::string& path, std::string& reason) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    reason = Describe(db, rc);
    sqlite3_close(db);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  store.db = db;
  store.path = path;
  SqliteFiles::KeepJournalFile(db);
  // Until the file is known to be sound, closing must not checkpoint a WAL into it: a damaged
  // file and its WAL are moved aside exactly as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  auto fail = [&](int code) {
    reason = Describe(db, code);
    store.Close();
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
  };

  // Check before anything writes to the file (switching the journal mode writes its header).
  // Only the -shm, an index SQLite rebuilds from the -wal, may be rewritten by the reads.
  std::string check;
  rc = Run(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
    if (check.empty()) check = ColumnText(s, 0);
  });
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    reason = "integrity check failed: " + check;
    store.Close();
    return OpenResult::Damaged;
  }

  // Only our own table may be in the file; anyone else's database is left as it is.
  int tables = 0;
  bool ours = false;
  rc = Run(db, "SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* s) {
    ++tables;
    ours = ours || ColumnText(s, 0) == "prefs";
  });
  if (rc != SQLITE_OK) return fail(rc);
  if (ours) {
    rc = Run(db, "SELECT key, value FROM prefs",
             [&](sqlite3_stmt* s) { store.cache[ColumnText(s, 0)] = ReadValue(s, 1); });
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_ERROR) return fail(rc);
  }
  if (tables > (ours ? 1 : 0) || rc != SQLITE_OK) {
    reason = "not a settings store" + (rc != SQLITE_OK ? std::string(": ") + sqlite3_errmsg(db) : std::string());
    store.Close();
    return OpenResult::Damaged;
  }

  std::string mode;
  rc = Run(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") {
    reason = "could not switch to WAL (journal mode " + mode + ")";
    store.Close();
    return OpenResult::Failed;
  }
  if ((rc = Run(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
  if ((rc = Run(db, "PRAGMA journal_size_limit=1048576")) != SQLITE_OK) return fail(rc);  // a -wal kept small
  if ((rc = Run(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)")) != SQLITE_OK)
    return fail(rc);

  if ((rc = sqlite3_prepare_v3(db,
                               "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &store.upsert, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &store.remove,
                               nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &store.removeAll, nullptr)) !=
          SQLITE_OK) {
    return fail(rc);
  }
  // Sound: a clean close may checkpoint again.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  store.sound = true;
  return OpenResult::Ok;
}

// Moves the damaged file and its companions aside. False if any could not be moved (then nothing
// may be started at `path`, or the old WAL would be replayed into it).
bool MoveAside(Store& store, const std::string& path, std::string& movedTo) {
  std::string error;
  if (SqliteFiles::MoveAside(path, movedTo, error)) return true;
  store.pendingErrors.push_back("Prefs: " + error);
  return false;
}

void WriteThrough(Store& store, sqlite3_stmt* statement, std::string_view key, const Value* value) {
  if (!store.db || !statement) return;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value) {
    if (const int* number = std::get_if<int>(value))
      sqlite3_bind_int(statement, 2, *number);
    else if (const std::string* text = std::get_if<std::string>(value))
      sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE)
    store.pendingErrors.push_back("Prefs: write of '" + std::string(key) + "' to '" + store.path +
                                  "' failed: " + Describe(store.db, rc));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void Set(std::string_view key, Value value) {
  Access access;
  Store& store = access.store;
  auto it = store.cache.find(key);
  if (it == store.cache.end()) it = store.cache.emplace(std::string(key), std::monostate{}).first;
  it->second = std::move(value);
  WriteThrough(store, store.upsert, key, &it->second);
}

}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
  Access access;
  Store& store = access.store;
  const auto it = store.cache.find(key);
  if (it == store.cache.end()) return fallback;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  Access access;
  Store& store = access.store;
  const auto it = store.cache.find(key);
  if (it != store.cache.end())
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
  return std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) {
  Access access;
  Store& store = access.store;
  return store.cache.find(key) != store.cache.end();
}

bool Prefs::HoldsString(std::string_view key, std::string_view value) {
  Access access;
  Store& store = access.store;
  const auto it = store.cache.find(key);
  if (it == store.cache.end()) return false;
  const std::string* text = std::get_if<std::string>(&it->second);
  return text && *text == value;
}

void Prefs::DeleteKey(std::string_view key) {
  Access access;
  Store& store = access.store;
  const auto it = store.cache.find(key);
  if (it == store.cache.end()) return;
  store.cache.erase(it);
  WriteThrough(store, store.remove, key, nullptr);
}

void Prefs::DeleteAll() {
  Access access;
  Store& store = access.store;
  store.cache.clear();
  WriteThrough(store, store.removeAll, {}, nullptr);
}

bool Prefs::Open(const std::string& path) {
  Access access;
  Store& store = access.store;
  store.Close();

  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, error);

  // An emptied file must be caught before SQLite opens it: SQLite would drop the -wal beside it.
  std::string reason;
  OpenResult result = SqliteFiles::Inspect(path, reason) == SqliteFiles::Verdict::Damaged
                          ? OpenResult::Damaged
                          : TryOpen(store, path, reason);
  if (result == OpenResult::Damaged) {
    std::string movedTo;
    if (!MoveAside(store, path, movedTo)) {
      store.pendingErrors.push_back("Prefs: stored settings '" + path + "' are damaged (" + reason +
                                    ") and could not be moved aside; keeping settings in memory only");
      return false;
    }
    store.pendingErrors.push_back("Prefs: stored settings '" + path + "' are damaged (" + reason + "); moved to '" +
                                  movedTo + "', starting a fresh store");
    result = TryOpen(store, path, reason);
  }
  if (result != OpenResult::Ok) {
    store.pendingErrors.push_back("Prefs: could not open stored settings '" + path + "' (" + reason +
                                  "); keeping settings in memory only");
    return false;
  }
  return true;
}

Prefs::Batch::Batch() {
  Access access;
  Store& store = access.store;
  if (store.batchDepth++ > 0 || !store.db) return;
  const int rc = Run(store.db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    store.pendingErrors.push_back("Prefs: could not start a batch on '" + store.path + "': " + Describe(store.db, rc));
    return;
  }
  store.batchOpen = true;
}

Prefs::Batch::~Batch() {
  Access access;
  Store& store = access.store;
  if (--store.batchDepth > 0 || !store.batchOpen) return;
  store.batchOpen = false;
  if (!store.db) return;
  const int rc = Run(store.db, "COMMIT");
  if (rc != SQLITE_OK) {
    store.pendingErrors.push_back("Prefs: batch commit to '" + store.path + "' failed: " + Describe(store.db, rc));
    Run(store.db, "ROLLBACK");
  }
}

void Prefs::Checkpoint() {
  Access access;
  Store& store = access.store;
  std::string error;
  if (store.db && store.sound && !store.batchOpen && !SqliteFiles::Checkpoint(store.db, false, error))
    store.pendingErrors.push_back("Prefs: checkpoint of '" + store.path + "' failed: " + error);
}

void Prefs::Close() {
  std::string path;
  {
    Access access;
    Store& store = access.store;
    if (!store.db) return;
    path = store.path;
    store.Close();
  }
  // Logged outside the lock: a listener may keep lines in stored settings.
  Log::Info("Prefs: stored settings '" + path + "' checkpointed and closed");
}

void Prefs::UseMemory() {
  Access access;
  Store& store = access.store;
  store.Close();
}

void Prefs::ResetForTests() { UseMemory(); }

bool Prefs::IsFileBacked() {
  Access access;
  Store& store = access.store;
  return store.db != nullptr;
}

std::string Prefs::Path() {
  Access access;
  Store& store = access.store;
  return store.path;
}

}  // namespace engine
