#pragma once
// Steps two player processes (tests/support/backend_player) take together, whatever servers they
// are on: friends with the notifications through their event streams, a message, chat both ways.
#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"
#include "tests/support/ChildProcess.h"

namespace sdk::testing {

inline engine::Json Ask(testing_support::Conversation& player, const engine::Json& command) {
  player.Send(command.dump());
  const auto line = player.ReadLine(20000);
  if (!line) return engine::Json{{"error", "no answer"}};
  return engine::Json::parse(*line, nullptr, false);
}

// B asks A to be friends, A accepts (each side's handler runs through its event stream), and B's
// message reaches A's inbox.
inline void BecomeFriendsAndWrite(testing_support::Conversation& a, testing_support::Conversation& b,
                                  const std::string& accountA, const std::string& accountB) {
  namespace json = engine::json;
  EXPECT_EQ(json::GetString(Ask(b, {{"op", "requestFriend"}, {"inDate", accountA}}), "statusCode"), "204");
  EXPECT_EQ(Ask(a, {{"op", "waitNotification"}})["requests"], 1);
  EXPECT_TRUE(Ask(a, {{"op", "acceptFriend"}, {"inDate", accountB}})["isSuccess"].get<bool>());
  EXPECT_EQ(Ask(b, {{"op", "waitNotification"}})["accepted"], 1);
  EXPECT_TRUE(Ask(b, {{"op", "message"}, {"inDate", accountA}, {"text", "nice house"}})["isSuccess"].get<bool>());
  const engine::Json inbox = Ask(a, {{"op", "inbox"}});
  ASSERT_EQ(inbox["body"]["rows"].size(), 1u) << inbox.dump();
  EXPECT_EQ(json::TypedString(inbox["body"]["rows"][0], "content"), "nice house");
}

// Both join ENGLISH (A as "Alpha", B as "Beta") and lines pass both ways with the nicknames.
inline void ChatBothWays(testing_support::Conversation& a, testing_support::Conversation& b) {
  EXPECT_TRUE(Ask(a, {{"op", "join"}})["success"].get<bool>());
  EXPECT_TRUE(Ask(b, {{"op", "join"}})["success"].get<bool>());
  EXPECT_TRUE(Ask(a, {{"op", "say"}, {"text", "hi from A"}})["isSuccess"].get<bool>());
  EXPECT_TRUE(Ask(b, {{"op", "waitChat"}, {"nickname", "Alpha"}, {"text", "hi from A"}})["seen"].get<bool>());
  EXPECT_TRUE(Ask(b, {{"op", "say"}, {"text", "hi from B"}})["isSuccess"].get<bool>());
  EXPECT_TRUE(Ask(a, {{"op", "waitChat"}, {"nickname", "Beta"}, {"text", "hi from B"}})["seen"].get<bool>());
}

}  // namespace sdk::testing
