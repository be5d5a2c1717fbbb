// The PostgreSQL server stopped hard under a running `serve`: requests answer "503" with a message
// and the server stays up; once the database is back the next request works and every write that
// was acknowledged before is there. Runs on a cluster of its own (the shared one stays up).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/backend/HttpTransport.h"
#include "tests/sdk/backend/BackendTestWorld.h"
#include "tests/support/ChildProcess.h"

namespace {

using engine::Json;
namespace json = engine::json;
using sdk::BackendCall;
using sdk::BackendRequest;
using sdk::BackendResult;

// Runs the cluster script with the given action and returns the shell's status, where 0 means
// success. Normal output is dropped, while errors stay visible. The directory is put in single
// quotes and so must not contain one.
int Cluster(const std::string& action, const std::string& dir) {
  const std::string command = std::string("sh '") + QUILLBIT_POSTGRES_CLUSTER + "' " + action + " '" + dir + "' >/dev/null";
  return std::system(command.c_str());
}

// Writes rows through a real server process, crashes the database under it, expects clean
// refusals, then resumes the database and compares the stored rows with the acknowledged ones.
TEST(BackendDatabaseGone, StoppedHardTheServerAnswers503AndThenWorksAgainWithNothingLost) {
  if (sdk::testing::PostgresUri().empty()) GTEST_SKIP() << "runs beside the PostgreSQL test cluster only";
  // The process id keeps test processes that run at the same time out of each other's directories.
  const std::string dir = "/tmp/quillbit-pg-gone-" + std::to_string(::getpid());
  ASSERT_EQ(Cluster("start", dir), 0);
  // Stops the cluster on every way out, including an ASSERT that returns early. It is declared
  // before the server, so the server is destroyed first and its database last.
  struct Cleanup {
    std::string dir;
    ~Cleanup() { Cluster("stop", dir); }
  } cleanup{dir};
  // With no host before the slash and a directory as the host parameter, PostgreSQL clients
  // connect through the Unix socket in that directory, not over TCP.
  const std::string db = "postgresql:///quillbit?host=" + dir + "&user=postgres";

  // Port 0 lets the system pick a free port. The server prints the address it got, which the next
  // lines read.
  testing_support::Conversation server(QUILLBIT_BACKEND_TOOL, {"--db", db, "serve", "--port", "0"});
  const auto first = server.ReadLine(20000);
  ASSERT_TRUE(first && first->rfind("listening on ", 0) == 0);
  // "listening on " is 13 characters long, so the substring is the address alone.
  sdk::HttpTransport transport(sdk::HttpTransportOptions{"http://" + first->substr(13)});
  auto call = [&](const std::string& name, const std::string& token, Json args) {
    return transport.Exchange(BackendRequest{name, token, std::move(args)});
  };
  const BackendResult signUp = call(BackendCall::CustomSignUp, "", {{"id", "writer"}, {"password", "pw"}});
  ASSERT_EQ(signUp.statusCode, "201") << signUp.ToString();
  const std::string token = signUp.session;
  auto insert = [&](int n) {
    return call(BackendCall::PrivateInsert, token, {{"table", "Pet"}, {"params", {{"n", n}}}});
  };
  int acknowledged = 0;
  // Stores n = 0 to 4. The counter ends at 5 and is both the number of acknowledged rows and the
  // next n to write.
  for (; acknowledged < 5; ++acknowledged) ASSERT_EQ(insert(acknowledged).statusCode, "201");

  ASSERT_EQ(Cluster("crash", dir), 0);
  // The second try shows that the server outlived the first failure. The numbers 100 and 101 stand
  // apart from the acknowledged ones, so the final check ignores them.
  for (int i = 0; i < 2; ++i) {
    const BackendResult refused = insert(100 + i);
    EXPECT_EQ(refused.statusCode, "503") << refused.ToString();
    EXPECT_FALSE(refused.message.empty());
  }

  ASSERT_EQ(Cluster("resume", dir), 0);
  const BackendResult again = insert(acknowledged);
  EXPECT_EQ(again.statusCode, "201") << "the next request after the restart works: " << again.ToString();
  // Counts the new row only if it was acknowledged, so a failure here is not reported a second
  // time as a lost write.
  if (again.statusCode == "201") ++acknowledged;
  const BackendResult rows = call(BackendCall::PrivateRows, token, {{"table", "Pet"}, {"limit", 100}});
  ASSERT_EQ(rows.statusCode, "200") << rows.ToString();
  std::set<int> stored;
  // Numbers come back typed, as in {"n": {"N": "3"}}. A row without a readable n becomes -1, which
  // matches no expected value.
  for (const auto& row : json::Get(rows.body, "rows")) stored.insert(json::ToInt(json::Get(json::Get(row, "n"), "N"), -1));
  for (int n = 0; n < acknowledged; ++n) EXPECT_TRUE(stored.count(n)) << "acknowledged write " << n << " is lost";

  const int status = server.Stop(SIGTERM);
  // WIFEXITED is false when a signal killed the process, so this asks for an orderly shutdown with
  // exit code 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Under load the server holds several connections; those idle while the database was away must
// not fail the first requests after it returns.
TEST(BackendDatabaseGone, AfterARestartEveryConnectionTheServerHeldServesAgain) {
  if (sdk::testing::PostgresUri().empty()) GTEST_SKIP() << "runs beside the PostgreSQL test cluster only";
  const std::string dir = "/tmp/quillbit-pg-back-" + std::to_string(::getpid());
  ASSERT_EQ(Cluster("start", dir), 0);
  struct Cleanup {
    std::string dir;
    ~Cleanup() { Cluster("stop", dir); }
  } cleanup{dir};
  const std::string db = "postgresql:///quillbit?host=" + dir + "&user=postgres";
  testing_support::Conversation server(QUILLBIT_BACKEND_TOOL, {"--db", db, "serve", "--port", "0"});
  const auto first = server.ReadLine(20000);
  ASSERT_TRUE(first && first->rfind("listening on ", 0) == 0);
  const std::string url = "http://" + first->substr(13);

  // Logins at once (each holds its connection through the password hash) leave several open.
  constexpr int kPlayers = 6;
  std::vector<std::unique_ptr<sdk::HttpTransport>> games;
  // Sized before the threads start. Each thread then writes its own element, which needs no lock
  // as long as the vector does not grow.
  std::vector<std::string> tokens(kPlayers);
  for (int i = 0; i < kPlayers; ++i) games.push_back(std::make_unique<sdk::HttpTransport>(sdk::HttpTransportOptions{url}));
  {
    std::vector<std::thread> signing;
    for (int i = 0; i < kPlayers; ++i)
      signing.emplace_back([&, i] {
        // The index is captured by value, because the loop goes on changing i while the threads
        // run.
        const std::string id = "player-" + std::to_string(i);
        tokens[static_cast<std::size_t>(i)] =
            games[static_cast<std::size_t>(i)]
                ->Exchange(BackendRequest{BackendCall::CustomSignUp, "", {{"id", id}, {"password", "pw-" + id}}})
                .session;
      });
    // Waits for every sign-up, so the tokens are complete before they are read below.
    for (auto& thread : signing) thread.join();
  }
  for (const auto& token : tokens) ASSERT_FALSE(token.empty());

  ASSERT_EQ(Cluster("crash", dir), 0);
  // A single request meets the outage. The other players send nothing until the database is back,
  // so connections can sit idle through the crash.
  EXPECT_EQ(games[0]->Exchange(BackendRequest{BackendCall::UserInfo, tokens[0], Json::object()}).statusCode, "503");
  ASSERT_EQ(Cluster("resume", dir), 0);
  // Three rounds of six players make 18 requests. Each must succeed, the very first included, so a
  // stale connection has to be replaced without the player noticing.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < kPlayers; ++i) {
      const BackendResult answer =
          games[static_cast<std::size_t>(i)]->Exchange(BackendRequest{BackendCall::UserInfo, tokens[static_cast<std::size_t>(i)], Json::object()});
      EXPECT_EQ(answer.statusCode, "200") << "round " << round << ", player " << i << ": " << answer.ToString();
    }
  const int status = server.Stop(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
