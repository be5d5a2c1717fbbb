// Two players in two processes on one server process: visits, friends with their notifications,
// messages, an operator's post sent while serving, chat both ways, and a killed player leaving chat.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/Json.h"
#include "tests/sdk/backend/BackendTestWorld.h"
#include "tests/sdk/backend/PlayerConversation.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;
namespace json = engine::json;
using sdk::testing::Ask;
using testing_support::Conversation;

TEST(BackendTwoProcesses, TwoPlayersMeetOnOneServer) {
  testing_support::TempFolder folder;
  const std::string db = sdk::testing::TestStorage(folder.File("shared.db"));
  Conversation server(QUILLBIT_BACKEND_TOOL, {"--db", db, "serve", "--port", "0", "--offline-after", "2"});
  ASSERT_TRUE(server.Started());
  const auto first = server.ReadLine(10000);
  ASSERT_TRUE(first);
  const std::string prefix = "listening on 127.0.0.1:";
  ASSERT_EQ(first->rfind(prefix, 0), 0u) << *first;
  const std::string url = "http://" + first->substr(std::string("listening on ").size());

  Conversation a(QUILLBIT_BACKEND_PLAYER, {url});
  Conversation b(QUILLBIT_BACKEND_PLAYER, {url});
  const std::string accountA = json::GetString(Ask(a, {{"op", "signup"}, {"id", "player-a"}, {"nickname", "Alpha"}}), "account");
  const std::string accountB = json::GetString(Ask(b, {{"op", "signup"}, {"id", "player-b"}, {"nickname", "Beta"}}), "account");
  ASSERT_FALSE(accountA.empty());
  ASSERT_FALSE(accountB.empty());

  // A publishes its row; B finds A among the random users and reads its house by id.
  const Json row = {{"userindate", accountA}, {"nickname", "Alpha"}, {"randomKey", 5}, {"pets", "3,2,-1,-1"}};
  const Json published = Ask(a, {{"op", "publish"}, {"row", row}});
  ASSERT_EQ(json::GetString(published, "statusCode"), "201") << published.dump();
  const Json random = Ask(b, {{"op", "random"}});
  bool found = false;
  for (const auto& user : random["body"]["rows"]) found |= json::GetString(user, "nickname") == "Alpha";
  EXPECT_TRUE(found) << random.dump();
  const Json house = Ask(b, {{"op", "publicRow"}, {"inDate", json::GetString(published, "inDate")}});
  EXPECT_EQ(json::TypedString(house["body"]["rows"][0], "pets"), "3,2,-1,-1") << house.dump();

  sdk::testing::BecomeFriendsAndWrite(a, b, accountA, accountB);

  // The operator's post on the running server's file reaches A's list at once.
  const std::string send = std::string(QUILLBIT_BACKEND_TOOL) + " --db '" + db + "' post send 'Fresh news' 'hello' >/dev/null";
  ASSERT_EQ(std::system(send.c_str()), 0);
  const Json posts = Ask(a, {{"op", "posts"}});
  EXPECT_NE(posts.dump().find("Fresh news"), std::string::npos) << posts.dump();

  // Chat both ways, with the nicknames.
  sdk::testing::ChatBothWays(a, b);
  EXPECT_EQ(json::GetString(Ask(a, {{"op", "members"}}), "joined"), "2");

  // B is killed: it stops polling and leaves A's channel within the offline time.
  b.Stop(SIGKILL);
  EXPECT_TRUE(Ask(a, {{"op", "waitOffline"}, {"nickname", "Beta"}})["seen"].get<bool>());
  EXPECT_EQ(json::GetString(Ask(a, {{"op", "members"}}), "joined"), "1");

  const int status = server.Stop(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
