#include "sdk/backend/BackendDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/SqliteFiles.h"

namespace sdk {
namespace {

bool EmptiedFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 && !error;
}

}  // namespace

BackendDatabase::Statement::~Statement() { sqlite3_finalize(statement_); }

void BackendDatabase::Statement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  code_ = 0;
}

void BackendDatabase::Statement::Bind(int index, std::string_view text) {
  sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void BackendDatabase::Statement::Bind(int index, std::int64_t number) { sqlite3_bind_int64(statement_, index, number); }
void BackendDatabase::Statement::Bind(int index, std::nullptr_t) { sqlite3_bind_null(statement_, index); }

bool BackendDatabase::Statement::Step() {
  code_ = sqlite3_step(statement_);
  if (code_ == SQLITE_ROW) return true;
  if (code_ != SQLITE_DONE && (code_ & 0xff) != SQLITE_CONSTRAINT)
    engine::Log::Warning(std::string("backend database: ") + sqlite3_errstr(code_));
  return false;
}

void BackendDatabase::Statement::Run() {
  owner_.Release(this);
  while (Step()) {
  }
}

bool BackendDatabase::Statement::Ok() const { return code_ == SQLITE_DONE || code_ == SQLITE_ROW; }
bool BackendDatabase::Statement::IsConstraintViolation() const { return (code_ & 0xff) == SQLITE_CONSTRAINT; }

std::string BackendDatabase::Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}
std::int64_t BackendDatabase::Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }
bool BackendDatabase::Statement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool BackendDatabase::Begin() {
  Release();
  return Exec("BEGIN IMMEDIATE");
}
bool BackendDatabase::Commit() { return Exec("COMMIT"); }
void BackendDatabase::Rollback() { Exec("ROLLBACK"); }

bool BackendDatabase::CreateSchema(const char* sql, int version) {
  // BEGIN IMMEDIATE already keeps a second process out until the schema is whole.
  Transaction transaction(*this);
  if (!Exec(sql)) return false;
  Query("INSERT INTO schema_version(id, version) VALUES(1, ?1) ON CONFLICT(id) DO NOTHING", version).Run();
  return transaction.Commit();
}

int BackendDatabase::Statement::Columns() const { return sqlite3_column_count(statement_); }
std::string BackendDatabase::Statement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(statement_, column);
  return name ? name : "";
}

BackendDatabase::~BackendDatabase() { Close(); }

void BackendDatabase::Release(const BackendStorage::Statement* except) {
  std::vector<Statement*> kept;
  for (Statement* statement : active_) {
    if (statement == except) {
      kept.push_back(statement);
      continue;
    }
    sqlite3_reset(statement->statement_);
    statement->active_ = false;
  }
  active_ = std::move(kept);
}

void BackendDatabase::Close() {
  StopCheckpointer();
  active_.clear();
  statements_.clear();
  if (!db_) return;
  // A clean close leaves what it can in the file itself without waiting on other processes; the
  // last connection to close copies the rest and empties the -wal.
  std::string error;
  const bool onDisk = healthy_ && path_ != ":memory:";
  if (onDisk && !engine::SqliteFiles::Checkpoint(db_, false, error))
    engine::Log::Info("backend database " + path_ + " left part of its -wal to other connections: " + error);
  sqlite3_close(db_);
  db_ = nullptr;
  healthy_ = false;
  if (onDisk) engine::Log::Info("backend database " + path_ + " checkpointed and closed");
}

bool BackendDatabase::Open(const std::string& path) {
  Close();
  path_ = path.empty() ? ":memory:" : path;
  const bool onDisk = path_ != ":memory:";
  // An emptied file is caught before SQLite opens it: SQLite would drop the -wal beside it.
  std::string reason;
  Health health = Health::Damaged;
  if (onDisk && EmptiedFile(path_)) {
    // The service's file is never left empty once made: an emptied one lost every account, so it
    // is kept aside like any other damage. A new service starts where no file is.
    reason = "the file is empty";
  } else if (!onDisk || engine::SqliteFiles::Inspect(path_, reason) != engine::SqliteFiles::Verdict::Damaged) {
    if (!OpenFile(path_)) {
      Close();
      engine::Log::Error("backend database " + path_ + " cannot be opened");
      return false;
    }
    health = CheckHealth();
    if (health == Health::Damaged) reason = "it fails its integrity check";
  }
  if (health == Health::Ok) {
    healthy_ = true;
    return UseWal();
  }
  if (health == Health::Unavailable || !onDisk) {
    // Busy or locked by another process, or unreadable for a reason that says nothing about the
    // file's content: never move a good file aside for that.
    Close();
    engine::Log::Error("backend database " + path_ + " cannot be read now");
    return false;
  }
  // Move the damaged file aside with its journal files (they may hold committed pages) and start
  // over with an empty one. Nothing is deleted.
  Close();
  std::string aside;
  std::string error;
  if (!engine::SqliteFiles::MoveAside(path_, aside, error)) {
    engine::Log::Error("backend database " + path_ + " is damaged (" + reason + ") and " + error);
    return false;
  }
  engine::Log::Error("backend database " + path_ + " is damaged (" + reason + "); moved to " + aside +
                     ", starting a new one");
  if (!OpenFile(path_) || CheckHealth() != Health::Ok) {
    Close();
    engine::Log::Error("backend database " + path_ + " cannot be opened");
    return false;
  }
  healthy_ = true;
  return UseWal();
}

bool BackendDatabase::OpenFile(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
  // Until the file is known to be sound, closing must not write its -wal into it or drop it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  engine::SqliteFiles::KeepJournalFile(db_);
  sqlite3_busy_timeout(db_, 5000);
  sqlite3_extended_result_codes(db_, 0);
  return true;
}

BackendDatabase::Health BackendDatabase::CheckHealth() {
  // Checked before anything is written (the journal mode switch writes), so a damaged file is only read.
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(check);
  Health health = Health::Ok;
  if (code == SQLITE_ROW) {
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (!answer || std::string(answer) != "ok") health = Health::Damaged;
  } else if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
    health = Health::Damaged;
  } else {
    health = Health::Unavailable;
  }
  sqlite3_finalize(check);
  return health;
}

bool BackendDatabase::UseWal() {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (path_ != ":memory:" && !Exec("PRAGMA journal_mode=WAL")) return false;
  // Any limit at all makes the last close empty the -wal it keeps.
  if (path_ != ":memory:" && !Exec("PRAGMA journal_size_limit=1048576")) return false;
  if (!Exec("PRAGMA synchronous=NORMAL")) return false;
  if (path_ != ":memory:") StartCheckpointer();
  return true;
}

namespace {
// SQLite's own automatic checkpoint threshold, in pages of the -wal.
constexpr int kCheckpointPages = 1000;
}  // namespace

void BackendDatabase::StartCheckpointer() {
  // The commit itself no longer copies the -wal back (that copy fsyncs the file, and a request
  // committing would hold every other one up for it); the commit only wakes the thread.
  sqlite3_wal_autocheckpoint(db_, 0);
  sqlite3_wal_hook(db_, &BackendDatabase::OnWalCommit, this);
  checkpointStop_ = false;
  checkpointWanted_ = false;
  checkpointer_ = std::thread([this] { RunCheckpointer(); });
}

int BackendDatabase::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  if (pages < kCheckpointPages) return SQLITE_OK;
  auto& database = *static_cast<BackendDatabase*>(self);
  {
    std::lock_guard lock(database.checkpointMutex_);
    database.checkpointWanted_ = true;
  }
  database.checkpointWake_.notify_one();
  return SQLITE_OK;
}

void BackendDatabase::StopCheckpointer() {
  if (!checkpointer_.joinable()) return;
  {
    std::lock_guard lock(checkpointMutex_);
    checkpointStop_ = true;
  }
  checkpointWake_.notify_one();
  checkpointer_.join();
  if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
}

void BackendDatabase::RunCheckpointer() {
  sqlite3* connection = nullptr;
  for (;;) {
    {
      std::unique_lock lock(checkpointMutex_);
      checkpointWake_.wait(lock, [this] { return checkpointWanted_ || checkpointStop_; });
      if (checkpointStop_) break;
      checkpointWanted_ = false;
    }
    if (!connection) {
      const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
      if (sqlite3_open_v2(path_.c_str(), &connection, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(connection);
        connection = nullptr;
        continue;
      }
      // This connection never writes; the main one's close leaves the file whole.
      sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      engine::SqliteFiles::KeepJournalFile(connection);
      // A connection sees the -wal only once it has read the file; until then a checkpoint does nothing.
      if (sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(connection);
        connection = nullptr;
        continue;
      }
    }
    // A passive checkpoint copies what no reader still needs and never blocks a writer; the
    // writer starts the -wal over from its beginning once it has all been copied.
    sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  sqlite3_close(connection);
}

bool BackendDatabase::Exec(const char* sql) {
  if (!db_) return false;
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    engine::Log::Warning(std::string("backend database: ") + (error ? error : "error"));
    sqlite3_free(error);
    return false;
  }
  return true;
}

BackendDatabase::Statement& BackendDatabase::Prepare(const char* sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) {
    it->second->Reset();
    if (!it->second->active_) {
      it->second->active_ = true;
      active_.push_back(it->second.get());
    }
    return *it->second;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    // A broken statement is a programming error; it answers no rows rather than crashing.
    engine::Log::Error(std::string("backend database: cannot prepare: ") + sqlite3_errmsg(db_));
    sqlite3_prepare_v2(db_, "SELECT 1 WHERE 0", -1, &statement, nullptr);
  }
  auto& slot = statements_[sql];
  slot = std::make_unique<Statement>(*this, statement);
  slot->active_ = true;
  active_.push_back(slot.get());
  return *slot;
}

std::int64_t BackendDatabase::LastInsertRowId() { return sqlite3_last_insert_rowid(db_); }
int BackendDatabase::Changes() const { return sqlite3_changes(db_); }
std::string BackendDatabase::LastError() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

}  // namespace sdk
