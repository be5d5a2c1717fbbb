#pragma once
// The service's SQLite file: prepared statements (cached, arguments always bound), immediate
// write transactions, a busy timeout so two processes can share the file, recovery from a
// damaged or emptied file (moved aside under a dated name, a fresh one started), and a checkpoint
// at close that leaves everything in the file itself.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sdk {

class BackendDatabase {
 public:
  class Statement {
   public:
    Statement(BackendDatabase& owner, sqlite3_stmt* statement) : owner_(owner), statement_(statement) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void Reset();
    void Bind(int index, std::string_view text);
    void Bind(int index, const std::string& text) { Bind(index, std::string_view(text)); }
    void Bind(int index, const char* text) { Bind(index, std::string_view(text)); }
    void Bind(int index, std::int64_t number);
    void Bind(int index, int number) { Bind(index, static_cast<std::int64_t>(number)); }
    void Bind(int index, bool flag) { Bind(index, static_cast<std::int64_t>(flag ? 1 : 0)); }
    void Bind(int index, std::nullptr_t);
    void Bind(int index, const std::optional<std::string>& text);

    // Next row: true while there is one. Errors end the walk and are kept in Code().
    bool Step();
    // Runs a write to the end; the SQLite result code (SQLITE_DONE when it worked). Reads still
    // open are ended first, so the write never works from an old snapshot of a shared file.
    int Run();
    bool Ok() const;
    bool IsConstraintViolation() const;
    int Code() const { return code_; }

    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;

   private:
    friend class BackendDatabase;
    BackendDatabase& owner_;
    sqlite3_stmt* statement_;
    int code_ = 0;
    bool active_ = false;
  };

  // Ends any open transaction by rolling it back unless Commit() was called.
  class Transaction {
   public:
    explicit Transaction(BackendDatabase& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    bool Active() const { return active_; }
    bool Commit();

   private:
    BackendDatabase& database_;
    bool active_ = false;
  };

  BackendDatabase() = default;
  BackendDatabase(const BackendDatabase&) = delete;
  BackendDatabase& operator=(const BackendDatabase&) = delete;
  ~BackendDatabase();

  // An empty path or ":memory:" opens a private database in memory.
  bool Open(const std::string& path);
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  bool Exec(const char* sql);
  // The cached statement for `sql`, reset, with `args` bound to ?1, ?2 ...
  template <typename... Args>
  Statement& Query(const char* sql, const Args&... args) {
    Statement& statement = Prepare(sql);
    int index = 0;
    (statement.Bind(++index, args), ...);
    return statement;
  }
  // Ends every statement still open (the reads of one request), so no snapshot outlives it.
  void Release(const Statement* except = nullptr);
  std::int64_t LastInsertRowId() const;
  int Changes() const;
  std::string LastError() const;

 private:
  Statement& Prepare(const char* sql);
  bool OpenFile(const std::string& path);
  enum class Health { Ok, Damaged, Unavailable };
  Health CheckHealth();
  bool UseWal();
  void Close();

  sqlite3* db_ = nullptr;
  bool healthy_ = false;  // passed its checks: closing may checkpoint
  std::string path_;
  std::map<std::string, std::unique_ptr<Statement>> statements_;
  std::vector<Statement*> active_;
};

}  // namespace sdk
