// One scripted session on each engine leaves the same rows in every table, ids and times aside.
// Runs when the tests have the PostgreSQL cluster; the SQLite side is a file of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendStorage.h"
#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;

// The scripted session: accounts, private and public rows, a nickname change, friends, a message,
// a coupon, a post, a chart, a rank score and a chat line.
void RunSession(BackendService& service) {
  // A refused call is reported with its name but does not stop the session, because EXPECT goes
  // on. The steps after it then run with whatever ids and tokens came back.
  auto call = [&](const std::string& token, const char* name, Json args) {
    const BackendResult result = service.Handle({name, token, std::move(args)});
    EXPECT_TRUE(result.isSuccess) << name << ": " << result.ToString();
    return result;
  };
  const BackendResult a = call("", BackendCall::CustomSignUp, {{"id", "alpha"}, {"password", "pw-a"}});
  const BackendResult b = call("", BackendCall::CustomSignUp, {{"id", "beta"}, {"password", "pw-b"}});
  // The account id is read from the result itself when it is set there, and from the body
  // otherwise.
  const std::string accountA = a.inDate.empty() ? json::GetString(a.body, "inDate") : a.inDate;
  const std::string accountB = b.inDate.empty() ? json::GetString(b.body, "inDate") : b.inDate;
  call(a.session, BackendCall::CreateNickname, {{"nickname", "Alpha"}});
  call(b.session, BackendCall::CreateNickname, {{"nickname", "Beta"}});
  const BackendResult pet = call(a.session, BackendCall::PrivateInsert, {{"table", "Pet"}, {"params", {{"n", 1}, {"name", "cat"}}}});
  // The update changes n, adds fed and leaves name out, so engines that merged a row differently
  // would end with different cells.
  call(a.session, BackendCall::PrivateUpdate, {{"table", "Pet"}, {"inDate", pet.inDate}, {"params", {{"n", 2}, {"fed", true}}}});
  call(a.session, BackendCall::PublicInsert,
       {{"table", "PublicUserInfo"}, {"params", {{"nickname", "Alpha"}, {"randomKey", 3}, {"pets", "1,2"}}}});
  call(a.session, BackendCall::UpdateNickname, {{"nickname", "Alpha2"}});
  call(b.session, BackendCall::RequestFriend, {{"inDate", accountA}});
  call(a.session, BackendCall::AcceptFriend, {{"inDate", accountB}});
  const BackendResult message = call(b.session, BackendCall::SendMessage, {{"inDate", accountA}, {"content", "hello"}});
  call(a.session, BackendCall::ReadReceivedMessage, {{"inDate", message.inDate}});
  EXPECT_TRUE(service.AddCoupon("SPRING", "G_5_spring", "G", 5, 3).isSuccess);
  call(a.session, BackendCall::UseCoupon, {{"code", "SPRING"}});
  // The last argument lies 86400000 ms, one day, after kNoon. The post's own id is not taken here;
  // the list below supplies it for ReceivePost.
  EXPECT_TRUE(service.SendPost("", "Welcome", "hi", "C", 5, kNoon + 86400000).isSuccess);
  const BackendResult posts = call(a.session, BackendCall::PostList, Json::object());
  call(a.session, BackendCall::ReceivePost, {{"inDate", json::TypedString(posts.body["fromAdmin"][0], "inDate")}});
  EXPECT_TRUE(service.LoadChart("Shop", Json::parse(R"([{"id": 1, "price": "20"}])")).isSuccess);
  const BackendResult table = service.AddRankTable("Weekly");
  EXPECT_TRUE(service.SetRankScore(json::GetString(table.body, "uuid"), accountA, 40).isSuccess);
  const BackendResult channels = call(a.session, BackendCall::ChatChannels, {{"group", "ENGLISH"}});
  call(a.session, BackendCall::ChatJoin,
       {{"channelType", 0}, {"group", "ENGLISH"}, {"inDate", json::GetString(channels.body["rows"][0], "inDate")}});
  call(a.session, BackendCall::ChatSend, {{"message", "hi all"}});
  call(a.session, BackendCall::ChatPoll, Json::object());
}

// Every table's rows as sorted texts, with the columns that count rows left out and ids, times,
// token hashes and random ids in cells replaced by their kind. JSON cells compare by content.
std::map<std::string, std::multiset<std::string>> Tables(const std::string& where, const std::vector<std::string>& names) {
  // Columns are skipped by name in every table. A key called n inside a JSON cell is still
  // compared, since only column names are looked up here.
  static const std::set<std::string> counters = {"seq", "row_seq", "n", "file_id", "selected_file_id", "uuid", "table_uuid",
                                                 "password_salt", "password_key", "created_at", "last_login", "used_at"};
  // As an example, a cell holding c3-12 becomes <channel>, and a run of 32 to 64 lowercase hex
  // digits becomes <hash>.
  static const std::regex id(R"(\d{17}-\d+)"), time(R"(\d{4}-\d\d-\d\dT[\d:.]+Z)"), hash("[0-9a-f]{32,64}"),
      channel(R"(c\d+-\d+)");
  auto storage = BackendStorage::Open(where);
  std::map<std::string, std::multiset<std::string>> tables;
  // Without storage the map stays empty, and at() in the test then throws for the first table
  // instead of comparing nothing with nothing.
  if (!storage) return tables;
  for (const auto& name : names) {
    auto& rows = storage->Query(("SELECT * FROM " + name).c_str());
    // Taken before the first row is read, so that a table without rows still gets an entry and
    // at() finds it.
    auto& kept = tables[name];
    while (rows.Step()) {
      std::string row;
      for (int column = 0; column < rows.Columns(); ++column) {
        if (counters.count(rows.ColumnName(column))) continue;
        std::string cell = rows.IsNull(column) ? "NULL" : rows.Text(column);
        // Parsing does not throw: text that only looks like JSON comes back discarded and is kept
        // as it was. Parsed cells are written out again, so {"n": 2} and {"n":2} both become
        // {"n":2}.
        const Json parsed = (!cell.empty() && (cell[0] == '{' || cell[0] == '[')) ? Json::parse(cell, nullptr, false) : Json();
        if (!parsed.is_discarded() && !parsed.is_null()) cell = parsed.dump();
        cell = std::regex_replace(std::regex_replace(std::regex_replace(std::regex_replace(cell, id, "<id>"), time, "<time>"),
                                                     hash, "<hash>"),
                                  channel, "<channel>");
        // Columns follow the order SELECT * gives, so both engines must declare them in the same
        // order for the rows to match.
        row += rows.ColumnName(column) + "=" + cell + "; ";
      }
      // The multiset drops the order of rows but keeps duplicates: two equal rows on one engine do
      // not match a single one on the other.
      kept.insert(row);
    }
  }
  return tables;
}

TEST(BackendEngineParity, OneSessionLeavesTheSameRowsOnBothEngines) {
  const std::string postgres = TestStorage();
  if (postgres.empty()) GTEST_SKIP() << "needs the PostgreSQL test cluster";
  const std::string file = ::testing::TempDir() + std::to_string(::getpid()) + "-parity.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
  // Each world is destroyed at the end of its turn, before either storage is opened again for
  // reading.
  for (const std::string& where : {file, postgres}) {
    BackendTestWorld world(where);
    RunSession(world.service);
  }
  std::vector<std::string> names;
  {
    auto sqlite = BackendStorage::Open(file);
    // The SQLite catalogue decides which tables are compared. The name filter drops SQLite's
    // internal ones, such as sqlite_sequence.
    auto& list = sqlite->Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
    while (list.Step()) names.push_back(list.Text(0));
  }
  // An empty or short list would let the loop below pass without comparing much.
  ASSERT_GT(names.size(), 20u);
  const auto onSqlite = Tables(file, names);
  const auto onPostgres = Tables(postgres, names);
  int written = 0;
  for (const auto& name : names) {
    EXPECT_EQ(onSqlite.at(name), onPostgres.at(name)) << "table " << name;
    // Two empty tables are equal as well, so tables that hold rows are counted to show the
    // comparison had something to compare.
    written += onSqlite.at(name).empty() ? 0 : 1;
  }
  EXPECT_GE(written, 18) << "the session reaches most tables";
}

}  // namespace
}  // namespace sdk::testing
