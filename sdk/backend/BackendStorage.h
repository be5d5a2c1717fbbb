#pragma once
// The service's storage, whatever engine keeps it: statements with bound arguments only (?1, ?2 ...
// in the SQL, never text built from input), write transactions, the schema under a version row, and
// what a request must know of a failed engine (a connection lost, a transaction to run again).
// The SQL is written once; each engine turns what differs into its own dialect in one place.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class BackendStorage {
 public:
  class Statement {
   public:
    virtual ~Statement() = default;

    virtual void Bind(int index, std::string_view text) = 0;
    void Bind(int index, const std::string& text) { Bind(index, std::string_view(text)); }
    void Bind(int index, const char* text) { Bind(index, std::string_view(text)); }
    virtual void Bind(int index, std::int64_t number) = 0;
    void Bind(int index, int number) { Bind(index, static_cast<std::int64_t>(number)); }
    void Bind(int index, bool flag) { Bind(index, static_cast<std::int64_t>(flag ? 1 : 0)); }
    virtual void Bind(int index, std::nullptr_t) = 0;
    void Bind(int index, const std::optional<std::string>& text) {
      if (text)
        Bind(index, std::string_view(*text));
      else
        Bind(index, nullptr);
    }

    // Next row: true while there is one. Errors end the walk; Ok() tells them from the end.
    virtual bool Step() = 0;
    // Runs a write to the end. Reads still open are ended first, so the write never works from an
    // old snapshot of a shared database.
    virtual void Run() = 0;
    virtual bool Ok() const = 0;
    virtual bool IsConstraintViolation() const = 0;

    virtual std::string Text(int column) const = 0;
    std::optional<std::string> OptionalText(int column) const {
      if (IsNull(column)) return std::nullopt;
      return Text(column);
    }
    virtual std::int64_t Int(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    // The columns of the rows, for callers that read a table whole (the operator's tools, tests).
    virtual int Columns() const = 0;
    virtual std::string ColumnName(int column) const = 0;
  };

  // Ends any open transaction by rolling it back unless Commit() was called.
  class Transaction {
   public:
    explicit Transaction(BackendStorage& storage) : storage_(storage) { active_ = storage_.Begin(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
      if (active_) storage_.Rollback();
    }
    bool Active() const { return active_; }
    bool Commit() {
      if (!active_) return false;
      active_ = false;
      return storage_.Commit();
    }

   private:
    BackendStorage& storage_;
    bool active_ = false;
  };

  // What went wrong under a request, beyond its own answer.
  enum class Failure {
    None,
    Retry,        // a serialization failure or a deadlock: the whole request may run again
    Unavailable,  // the engine cannot be reached: the request answers "503"
  };

  // A "postgresql://" (or "postgres://") URI opens the PostgreSQL engine; anything else is a SQLite
  // file, an empty text or ":memory:" a private database in memory. Null when it cannot be opened.
  static std::unique_ptr<BackendStorage> Open(const std::string& where);
  // One more connection to a database another storage opened and checked, for requests that run
  // side by side: PostgreSQL only; null for SQLite, and when it cannot be opened.
  static std::unique_ptr<BackendStorage> OpenAnother(const std::string& where);
  static bool IsPostgresUri(const std::string& where);
  // The URI or path fit for a log line: a password in it is replaced by "***".
  static std::string Redacted(const std::string& where);

  virtual ~BackendStorage() = default;

  virtual bool IsOpen() const = 0;
  // What the engine is, for messages: "SQLite" or "PostgreSQL".
  virtual const char* EngineName() const = 0;
  // Runs `sql` once; `version` is kept in the version row. Two processes starting on an empty
  // database make it once.
  virtual bool CreateSchema(const char* sql, int version) = 0;
  // Runs `work` holding the lock the schema is made under, so processes starting together do it
  // once (the seed). False when the lock cannot be had (the engine does not answer).
  virtual bool UnderSchemaLock(const std::function<void()>& work) {
    work();
    return true;
  }

  virtual bool Exec(const char* sql) = 0;
  // The cached statement for `sql`, reset, with `args` bound to ?1, ?2 ...
  template <typename... Args>
  Statement& Query(const char* sql, const Args&... args) {
    Statement& statement = Prepare(sql);
    int index = 0;
    (statement.Bind(++index, args), ...);
    return statement;
  }
  // Ends every statement still open (the reads of one request), so no snapshot outlives it.
  virtual void Release(const Statement* except = nullptr) = 0;
  // The id the last insert into a table with a generated key gave.
  virtual std::int64_t LastInsertRowId() = 0;
  // Rows the last write changed.
  virtual int Changes() const = 0;
  virtual std::string LastError() const = 0;

  // Tells the other processes on this database (at the next commit) that events wait for `keys`: an
  // account with a new notification, or session hashes with chat events, comma-separated; they wake
  // their event streams for them. Nothing to do for a file one process serves.
  virtual void Announce(const std::string& keys) { (void)keys; }
  // Called from a thread of the engine's own with each announcement, from any process.
  using AnnounceListener = std::function<void(const std::string& keys)>;
  virtual void ListenForAnnouncements(AnnounceListener listener) { (void)listener; }

  // Before a request: an engine whose connection was lost tries it again.
  virtual void Recover() {}
  // The failure seen since the last call, then forgotten.
  virtual Failure TakeFailure() { return Failure::None; }

 protected:
  friend class BackendStorageSwitch;
  virtual Statement& Prepare(const char* sql) = 0;
  virtual bool Begin() = 0;
  virtual bool Commit() = 0;
  virtual void Rollback() = 0;
};

// Forwards every call to the storage the calling thread has leased (Lease), or else to the main
// one: handlers running side by side on several threads each reach a connection of their own.
class BackendStorageSwitch : public BackendStorage {
 public:
  explicit BackendStorageSwitch(BackendStorage& main) : main_(main) {}

  // For its life, the calling thread's calls through `owner` go to `leased`.
  class Lease {
   public:
    Lease(BackendStorageSwitch& owner, BackendStorage& leased);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

   private:
    const BackendStorageSwitch* previousOwner_;
    BackendStorage* previous_;
  };

  bool IsOpen() const override { return Target().IsOpen(); }
  const char* EngineName() const override { return Target().EngineName(); }
  bool CreateSchema(const char* sql, int version) override { return Target().CreateSchema(sql, version); }
  bool UnderSchemaLock(const std::function<void()>& work) override { return Target().UnderSchemaLock(work); }
  bool Exec(const char* sql) override { return Target().Exec(sql); }
  void Release(const Statement* except = nullptr) override { Target().Release(except); }
  std::int64_t LastInsertRowId() override { return Target().LastInsertRowId(); }
  int Changes() const override { return Target().Changes(); }
  std::string LastError() const override { return Target().LastError(); }
  void Announce(const std::string& keys) override { Target().Announce(keys); }
  void ListenForAnnouncements(AnnounceListener listener) override { main_.ListenForAnnouncements(std::move(listener)); }
  void Recover() override { Target().Recover(); }
  Failure TakeFailure() override { return Target().TakeFailure(); }

 protected:
  Statement& Prepare(const char* sql) override { return Target().Prepare(sql); }
  bool Begin() override { return Target().Begin(); }
  bool Commit() override { return Target().Commit(); }
  void Rollback() override { Target().Rollback(); }

 private:
  BackendStorage& Target() const;
  BackendStorage& main_;
};

}  // namespace sdk
