#pragma once
// The service's PostgreSQL engine, through libpq: one connection, statements prepared once per
// connection with every value a bound parameter, the SQLite-flavoured SQL turned into PostgreSQL's
// dialect in one place (Dialect), the schema made under an advisory lock, and a lost connection
// opened again at the next request.
#include <libpq-fe.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "sdk/backend/BackendStorage.h"

namespace sdk {

class BackendPostgres : public BackendStorage {
 public:
  class Statement : public BackendStorage::Statement {
   public:
    Statement(BackendPostgres& owner, std::string name, std::string sql)
        : owner_(owner), name_(std::move(name)), sql_(std::move(sql)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() override { Clear(); }

    void Reset();
    void Clear();
    using BackendStorage::Statement::Bind;
    void Bind(int index, std::string_view text) override;
    void Bind(int index, std::int64_t number) override;
    void Bind(int index, std::nullptr_t) override;

    bool Step() override;
    void Run() override;
    bool Ok() const override { return executed_ && ok_; }
    bool IsConstraintViolation() const override { return sqlState_.rfind("23", 0) == 0; }

    std::string Text(int column) const override;
    std::int64_t Int(int column) const override;
    bool IsNull(int column) const override;
    int Columns() const override { return result_ ? PQnfields(result_) : 0; }
    std::string ColumnName(int column) const override { return result_ ? PQfname(result_, column) : ""; }

   private:
    friend class BackendPostgres;
    void Execute();

    BackendPostgres& owner_;
    std::string name_;  // the prepared statement's name on the connection
    std::string sql_;   // in PostgreSQL's dialect
    std::vector<std::optional<std::string>> params_;
    PGresult* result_ = nullptr;
    bool executed_ = false;
    bool ok_ = false;
    std::string sqlState_;
    int row_ = -1;
  };

  // The SQL as the service writes it (SQLite's dialect) in PostgreSQL's: $N for ?N, identity
  // columns, ON CONFLICT DO NOTHING for INSERT OR IGNORE, no WITHOUT ROWID, the JSON functions.
  static std::string Dialect(const std::string& sql);

  BackendPostgres() = default;
  BackendPostgres(const BackendPostgres&) = delete;
  BackendPostgres& operator=(const BackendPostgres&) = delete;
  ~BackendPostgres() override;

  bool Open(const std::string& uri);
  bool IsOpen() const override { return connection_ != nullptr; }
  const char* EngineName() const override { return "PostgreSQL"; }
  bool CreateSchema(const char* sql, int version) override;
  bool UnderSchemaLock(const std::function<void()>& work) override;

  bool Exec(const char* sql) override;
  void Release(const BackendStorage::Statement* except = nullptr) override;
  std::int64_t LastInsertRowId() override;
  int Changes() const override { return changes_; }
  std::string LastError() const override { return lastError_; }

  void Recover() override;
  Failure TakeFailure() override;
  void Announce(const std::string& account) override;
  // One listening connection per process, on a thread of its own that sleeps on its socket.
  void ListenForAnnouncements(AnnounceListener listener) override;

 protected:
  Statement& Prepare(const char* sql) override;
  bool Begin() override;
  bool Commit() override;
  void Rollback() override;

 private:
  // Looks at a finished command: its error state, a lost connection, a retryable conflict.
  bool Check(PGresult* result, std::string& sqlState);
  bool Connected() const;

  void Listen();
  void StopListening();

  PGconn* connection_ = nullptr;
  std::string uri_;
  std::map<std::string, std::unique_ptr<Statement>> statements_;
  std::set<std::string> prepared_;  // names prepared on the current connection
  int changes_ = 0;
  std::string lastError_;
  Failure failure_ = Failure::None;
  bool lost_ = false;  // the connection went away: nothing runs until Recover() opens it again
  AnnounceListener announced_;
  std::thread listener_;
  int stopPipe_[2] = {-1, -1};
};

}  // namespace sdk
