#pragma once
// The service's SQLite engine, the default: prepared statements (cached, arguments always bound), immediate
// write transactions, a busy timeout so two processes can share the file, recovery from a
// damaged or emptied file (moved aside under a dated name, a fresh one started), and a checkpoint
// at close that leaves everything in the file itself. While a file is open, its -wal is copied back
// into it by a thread of its own on a second connection, so no request waits on that copy's fsync.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/backend/BackendStorage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sdk {

class BackendDatabase : public BackendStorage {
 public:
  class Statement : public BackendStorage::Statement {
   public:
    Statement(BackendDatabase& owner, sqlite3_stmt* statement) : owner_(owner), statement_(statement) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void Reset();
    using BackendStorage::Statement::Bind;
    void Bind(int index, std::string_view text) override;
    void Bind(int index, std::int64_t number) override;
    void Bind(int index, std::nullptr_t) override;

    bool Step() override;
    void Run() override;
    bool Ok() const override;
    bool IsConstraintViolation() const override;
    int Code() const { return code_; }  // the SQLite result code

    std::string Text(int column) const override;
    std::int64_t Int(int column) const override;
    bool IsNull(int column) const override;
    int Columns() const override;
    std::string ColumnName(int column) const override;

   private:
    friend class BackendDatabase;
    BackendDatabase& owner_;
    sqlite3_stmt* statement_;
    int code_ = 0;
    bool active_ = false;
  };

  BackendDatabase() = default;
  BackendDatabase(const BackendDatabase&) = delete;
  BackendDatabase& operator=(const BackendDatabase&) = delete;
  ~BackendDatabase();

  // An empty path or ":memory:" opens a private database in memory.
  bool Open(const std::string& path);
  bool IsOpen() const override { return db_ != nullptr; }
  const char* EngineName() const override { return "SQLite"; }
  const std::string& Path() const { return path_; }
  bool CreateSchema(const char* sql, int version) override;

  bool Exec(const char* sql) override;
  // The statement types of this engine, for callers that hold the SQLite engine itself.
  template <typename... Args>
  Statement& Query(const char* sql, const Args&... args) {
    return static_cast<Statement&>(BackendStorage::Query(sql, args...));
  }
  void Release(const BackendStorage::Statement* except = nullptr) override;
  std::int64_t LastInsertRowId() override;
  int Changes() const override;
  std::string LastError() const override;

 protected:
  Statement& Prepare(const char* sql) override;
  bool Begin() override;
  bool Commit() override;
  void Rollback() override;

 private:
  bool OpenFile(const std::string& path);
  enum class Health { Ok, Damaged, Unavailable };
  Health CheckHealth();
  bool UseWal();
  void Close();
  void StartCheckpointer();
  void StopCheckpointer();
  void RunCheckpointer();
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

  sqlite3* db_ = nullptr;
  bool healthy_ = false;  // passed its checks: closing may checkpoint
  std::string path_;
  std::map<std::string, std::unique_ptr<Statement>> statements_;
  std::vector<Statement*> active_;

  // The background checkpoint: a commit that leaves the -wal longer than a threshold wakes it.
  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointWanted_ = false;
  bool checkpointStop_ = false;
};

}  // namespace sdk
