// Two server processes on one PostgreSQL database act as one service: a session made on one works
// on the other, notifications, messages, chat and public rows pass between their players, and the
// limits hold when both write at once. Runs only on the test cluster (QUILLBIT_TEST_POSTGRES).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <latch>
#include <map>
#include <memory>
#include <thread>

#include "engine/Json.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/HttpTransport.h"
#include "tests/sdk/backend/BackendTestWorld.h"
#include "tests/sdk/backend/PlayerConversation.h"
#include "tests/support/ChildProcess.h"

namespace {

using engine::Json;
namespace json = engine::json;
using sdk::BackendCall;
using sdk::BackendRequest;
using sdk::BackendResult;
using sdk::testing::Ask;
using testing_support::Conversation;

// One `serve` process on the database; its URL once it listens.
struct Server {
  explicit Server(const std::string& db)
      : process(QUILLBIT_BACKEND_TOOL, {"--db", db, "serve", "--port", "0", "--offline-after", "2"}) {
    const auto first = process.ReadLine(20000);
    const std::string prefix = "listening on ";
    if (first && first->rfind(prefix, 0) == 0) url = "http://" + first->substr(prefix.size());
  }
  Conversation process;
  std::string url;
};

// Gives each test a fresh schema, two servers on it, and a third view of the same database inside
// the test process, through which coupons and limits are set while the servers run.
class BackendSeveralServers : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string uri = sdk::testing::PostgresUri();
    // A skip or a failed assertion in SetUp also keeps the test body from running, so the bodies
    // can use the servers without checking for null.
    if (uri.empty()) GTEST_SKIP() << "runs on the PostgreSQL test cluster only";
    db = sdk::testing::FreshPostgresSchema(uri);
    ASSERT_FALSE(db.empty());
    // The schema is made before the servers start, by the operator's side, as a deployment does.
    operatorSide = std::make_unique<sdk::BackendService>(sdk::BackendServiceOptions{db, 1000});
    ASSERT_TRUE(operatorSide->IsOpen());
    servers[0] = std::make_unique<Server>(db);
    servers[1] = std::make_unique<Server>(db);
    ASSERT_FALSE(servers[0]->url.empty());
    ASSERT_FALSE(servers[1]->url.empty());
  }

  // A call straight over the wire to server `which`, under `token`.
  BackendResult Call(int which, const std::string& call, const std::string& token, Json args = Json::object()) {
    // A transport for each call means that threads calling at the same time share no client state,
    // and what they compete for lies on the servers and in the database.
    sdk::HttpTransport transport(sdk::HttpTransportOptions{servers[which]->url});
    return transport.Exchange(BackendRequest{call, token, std::move(args)});
  }
  // A new account signed up on server `which`: its account id and session token.
  std::pair<std::string, std::string> SignUp(int which, const std::string& id) {
    const BackendResult result = Call(which, BackendCall::CustomSignUp, "", {{"id", id}, {"password", "pw-" + id}});
    return {json::GetString(result.body, "inDate"), result.session};
  }

  std::string db;
  std::unique_ptr<sdk::BackendService> operatorSide;
  std::unique_ptr<Server> servers[2];
};

// Each player process knows the URL of one server only, so whatever one sees of the other has to
// cross between the servers.
TEST_F(BackendSeveralServers, PlayersOnTwoServersMeetAsOnOneService) {
  Conversation a(QUILLBIT_BACKEND_PLAYER, {servers[0]->url});
  Conversation b(QUILLBIT_BACKEND_PLAYER, {servers[1]->url});
  const Json signedA = Ask(a, {{"op", "signup"}, {"id", "player-a"}, {"nickname", "Alpha"}});
  const std::string accountA = json::GetString(signedA, "account");
  const std::string accountB = json::GetString(Ask(b, {{"op", "signup"}, {"id", "player-b"}, {"nickname", "Beta"}}), "account");
  ASSERT_FALSE(accountA.empty());
  ASSERT_FALSE(accountB.empty());

  // A's session, made on the first server, is good on the second.
  const BackendResult info = Call(1, BackendCall::UserInfo, json::GetString(signedA, "session"));
  EXPECT_EQ(info.statusCode, "200") << info.ToString();
  // A 200 alone would not prove whose session it is, so the second server must also name the same
  // account.
  EXPECT_EQ(json::GetString(json::Get(info.body, "row"), "inDate"), accountA);

  // B reads A's public row.
  const Json row = {{"userindate", accountA}, {"nickname", "Alpha"}, {"randomKey", 5}, {"pets", "3,2,-1,-1"}};
  const Json published = Ask(a, {{"op", "publish"}, {"row", row}});
  ASSERT_EQ(json::GetString(published, "statusCode"), "201") << published.dump();
  // The row is looked up by the inDate that publishing returned, not by the account id.
  const Json house = Ask(b, {{"op", "publicRow"}, {"inDate", json::GetString(published, "inDate")}});
  EXPECT_EQ(json::TypedString(house["body"]["rows"][0], "pets"), "3,2,-1,-1") << house.dump();

  // Needs both account ids, which is why they were asserted to be filled before this point.
  sdk::testing::BecomeFriendsAndWrite(a, b, accountA, accountB);

  // Chat both ways, with one member count for the channel on both servers.
  sdk::testing::ChatBothWays(a, b);
  // A server that counted only its own connections would answer 1 here.
  EXPECT_EQ(json::GetString(Ask(a, {{"op", "members"}}), "joined"), "2");
  EXPECT_EQ(json::GetString(Ask(b, {{"op", "members"}}), "joined"), "2");

  for (auto& server : servers) {
    const int status = server->process.Stop(SIGTERM);
    // Stop returns a wait status, not an exit code. A process that the signal itself killed fails
    // WIFEXITED, so the server has to handle SIGTERM and end with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

TEST_F(BackendSeveralServers, LimitsHoldWhenBothServersWriteAtOnce) {
  // Each case signs its players up, then runs its writes at once, spread over both servers.
  struct Race {
    const char* name;
    int writers;
    std::function<void()> prepare;
    std::function<BackendResult(int writer)> write;
    // Counts the writers by status code. A code that nobody received has no entry, so the checks
    // fall back to 0 before calling at().
    std::function<void(const std::map<std::string, int>& statuses)> check;
  };
  // Refilled by each prepare and only read while writers run, so it needs no lock.
  std::vector<std::pair<std::string, std::string>> players;  // account, session
  std::string holder;                                        // the session the accept race writes through
  std::vector<Race> races = {
      {"20 players redeem a coupon with 5 uses", 20,
       [&] {
         ASSERT_TRUE(operatorSide->AddCoupon("FIVE", "five uses", "G", 10, 5).isSuccess);
         players.clear();
         // Odd and even indexes alternate between the servers, so ten of the twenty players redeem
         // through each.
         for (int i = 0; i < 20; ++i) players.push_back(SignUp(i % 2, "coupon-" + std::to_string(i)));
       },
       [&](int i) { return Call(i % 2, BackendCall::UseCoupon, players[static_cast<std::size_t>(i)].second, {{"code", "FIVE"}}); },
       [&](const std::map<std::string, int>& statuses) {
         // Exactly five: more would mean that both servers spent the same use, fewer that a use
         // was lost. The other 15 must get 412.
         EXPECT_EQ(statuses.count("200") ? statuses.at("200") : 0, 5);
         EXPECT_EQ(statuses.count("412") ? statuses.at("412") : 0, 15);
       }},
      {"accepts at the friend maximum", 6,
       [&] {
         // Set from outside while both servers are already running, so each has to apply the new
         // maximum without a restart.
         ASSERT_TRUE(operatorSide->SetLimit("maxFriends", 3).isSuccess);
         players.clear();
         const auto host = SignUp(0, "host");
         holder = host.second;
         // All six requests are open before the race starts, so the accepts compete for nothing
         // but the three places.
         for (int i = 0; i < 6; ++i) {
           players.push_back(SignUp(i % 2, "asker-" + std::to_string(i)));
           ASSERT_EQ(Call(i % 2, BackendCall::RequestFriend, players.back().second, {{"inDate", host.first}}).statusCode,
                     "204");
         }
       },
       [&](int i) {
         // The host's one session is used on both servers at once, each time for a different
         // asker.
         return Call(i % 2, BackendCall::AcceptFriend, holder, {{"inDate", players[static_cast<std::size_t>(i)].first}});
       },
       [&](const std::map<std::string, int>& statuses) {
         EXPECT_EQ(statuses.count("204") ? statuses.at("204") : 0, 3);
         const BackendResult friends = Call(0, BackendCall::FriendList, holder);
         // The stored list is checked beside the statuses, since a fourth friend could be saved
         // although only three calls reported success.
         EXPECT_EQ(json::Get(friends.body, "rows").size(), 3u) << friends.ToString();
       }},
      {"one account's public row through both servers", 2,
       [&] {
         players = {SignUp(0, "publisher")};
       },
       [&](int i) {
         // Both writers act for the same account, one through each server. An account holds one
         // row in this table, so the later insert must get 409.
         return Call(i % 2, BackendCall::PublicInsert, players[0].second,
                     {{"table", "PublicUserInfo"}, {"params", {{"nickname", "P" + std::to_string(i)}}}});
       },
       [&](const std::map<std::string, int>& statuses) {
         EXPECT_EQ(statuses.count("201") ? statuses.at("201") : 0, 1);
         EXPECT_EQ(statuses.count("409") ? statuses.at("409") : 0, 1);
       }},
      {"one nickname claimed through both servers", 2,
       [&] {
         players = {SignUp(0, "claimer-0"), SignUp(1, "claimer-1")};
       },
       [&](int i) {
         return Call(i % 2, BackendCall::CreateNickname, players[static_cast<std::size_t>(i)].second,
                     {{"nickname", "Only"}});
       },
       [&](const std::map<std::string, int>& statuses) {
         EXPECT_EQ(statuses.count("409") ? statuses.at("409") : 0, 1);
         // One of the two writers got 409. Two different codes then mean that the other one did
         // not.
         EXPECT_EQ(statuses.size(), 2u);
       }},
  };
  for (auto& race : races) {
    SCOPED_TRACE(race.name);
    race.prepare();
    // Holds the writers until the last has arrived, so that their requests overlap. The count must
    // equal the number of threads started, or they would wait forever.
    std::latch start(race.writers);
    std::mutex mutex;
    std::map<std::string, int> statuses;
    std::vector<std::thread> writers;
    for (int i = 0; i < race.writers; ++i) {
      // The index is copied because the loop changes it. The rest is taken by reference and
      // outlives the threads, which are joined below.
      writers.emplace_back([&, i] {
        start.arrive_and_wait();
        const BackendResult result = race.write(i);
        // Taken after the call has returned: it guards the map without lining up the requests that
        // are meant to collide.
        std::lock_guard lock(mutex);
        ++statuses[result.statusCode];
      });
    }
    // Joining first lets check read the map without the lock.
    for (auto& writer : writers) writer.join();
    race.check(statuses);
  }
}

// Servers started together on an empty database: one makes the schema and loads the seed, the
// other finds both done.
TEST(BackendServersStartingTogether, LoadTheSeedOnce) {
  const std::string uri = sdk::testing::PostgresUri();
  if (uri.empty()) GTEST_SKIP() << "runs on the PostgreSQL test cluster only";
  const std::string db = sdk::testing::FreshPostgresSchema(uri);
  ASSERT_FALSE(db.empty());
  std::vector<std::unique_ptr<Conversation>> servers;
  for (int i = 0; i < 3; ++i)
    servers.push_back(std::make_unique<Conversation>(QUILLBIT_BACKEND_TOOL,
                                                     std::vector<std::string>{"--db", db, "serve", "--port", "0"}));
  // Waiting is kept out of the loop that starts the servers. Done there, each would finish loading
  // before the next began and there would be no race.
  for (auto& server : servers) {
    const auto line = server->ReadLine(30000);
    ASSERT_TRUE(line && line->rfind("listening on ", 0) == 0);
  }
  sdk::BackendService operatorSide(sdk::BackendServiceOptions{db, 1000});
  ASSERT_TRUE(operatorSide.IsOpen());
  // The reference: a single service that loads the same seed alone in a fresh schema. Comparing
  // with it, and not with fixed numbers, lets the seed's content change without touching this
  // test.
  sdk::BackendService alone(sdk::BackendServiceOptions{sdk::testing::FreshPostgresSchema(uri), 1000});
  ASSERT_TRUE(sdk::BackendSeed::LoadFileIfEmpty(alone, QUILLBIT_RESOURCES_DIR "/backend/seed.json").isSuccess);
  EXPECT_EQ(operatorSide.ListCoupons().size(), alone.ListCoupons().size());
  const BackendResult charts = operatorSide.Handle({BackendCall::ChartList, "", Json::object()});
  const BackendResult expected = alone.Handle({BackendCall::ChartList, "", Json::object()});
  // The lists are compared as whole rows and in order, so a duplicate, a missing chart or a
  // differing field fails.
  EXPECT_EQ(json::Get(charts.body, "rows"), json::Get(expected.body, "rows")) << "one chart file each, not one per server";
  for (auto& server : servers) {
    const int status = server->Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

}  // namespace
