// Friends with their notifications, messages between friends, rank tables; several players on one service.
#include <gtest/gtest.h>

#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;

using Call = std::function<void(BackendClient::Callback)>;

BackendResult Ask(Player& player, const Call& call) { return BackendTestWorld::Await(player, call); }

std::vector<std::string> Ids(const BackendResult& list) {
  std::vector<std::string> ids;
  for (const auto& row : list.body["rows"]) ids.push_back(json::TypedString(row, "inDate"));
  return ids;
}

class BackendFriends : public ::testing::Test {
 protected:
  BackendTestWorld world;
  Player a = world.Signed("device-a", "Alpha");
  Player b = world.Signed("device-b", "Beta");
  Player c = world.Signed("device-c", "Gamma");

  BackendResult Request(Player& from, const Player& to) {
    return Ask(from, [&](auto done) { from->RequestFriend(to.account, done); });
  }
  BackendResult Accept(Player& by, const Player& from) {
    return Ask(by, [&](auto done) { by->AcceptFriend(from.account, done); });
  }
  std::vector<std::string> Friends(Player& p) { return Ids(Ask(p, [&](auto done) { p->GetFriendList(done); })); }
  std::vector<std::string> Received(Player& p) { return Ids(Ask(p, [&](auto done) { p->GetReceivedRequestList(done); })); }
  std::vector<std::string> Sent(Player& p) { return Ids(Ask(p, [&](auto done) { p->GetSentRequestList(done); })); }
};

TEST_F(BackendFriends, RequestReachesTheOtherAndAcceptMakesBothFriends) {
  int received = 0, accepted = 0;
  b->SetFriendNotificationHandlers([&] { ++received; }, [] {});
  a->SetFriendNotificationHandlers([] {}, [&] { ++accepted; });

  ASSERT_TRUE(Request(a, b).isSuccess);
  EXPECT_EQ(Sent(a), std::vector<std::string>{b.account});
  EXPECT_EQ(received, 0);  // notifications arrive in the poll
  const BackendResult list = Ask(b, [&](auto done) { b->GetReceivedRequestList(done); });
  EXPECT_EQ(received, 1);
  ASSERT_EQ(list.body["rows"].size(), 1u);
  const Json& row = list.body["rows"][0];
  EXPECT_EQ(json::TypedString(row, "inDate"), a.account);
  EXPECT_EQ(json::TypedString(row, "nickname"), "Alpha");
  for (const char* column : {"clearedQuest", "pets", "furnitureSkin", "updatedAt"}) EXPECT_TRUE(row.contains(column));

  ASSERT_TRUE(Accept(b, a).isSuccess);
  a->Poll();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(Friends(a), std::vector<std::string>{b.account});
  EXPECT_EQ(Friends(b), std::vector<std::string>{a.account});
  EXPECT_TRUE(Received(b).empty());
  EXPECT_TRUE(Sent(a).empty());
}

TEST_F(BackendFriends, RefusalsByStatus) {
  ASSERT_TRUE(world.service.SetLimit("maxFriends", 1).isSuccess);
  ASSERT_TRUE(Request(a, b).isSuccess);
  EXPECT_EQ(Request(a, b).statusCode, "409");  // duplicate request
  ASSERT_TRUE(Accept(b, a).isSuccess);
  EXPECT_EQ(Request(a, b).statusCode, "409");  // already friends
  EXPECT_EQ(Request(c, a).statusCode, "412");  // a's list is full
  EXPECT_EQ(Request(a, c).statusCode, "412");
  EXPECT_EQ(Ask(a, [&](auto done) { a->RequestFriend(a.account, done); }).statusCode, "400");
  EXPECT_EQ(Ask(a, [&](auto done) { a->RequestFriend("nobody", done); }).statusCode, "404");

  ASSERT_TRUE(world.service.SetLimit("maxFriends", 2).isSuccess);
  ASSERT_TRUE(Request(c, a).isSuccess);
  ASSERT_TRUE(world.service.SetLimit("maxFriends", 1).isSuccess);
  EXPECT_EQ(Accept(a, c).statusCode, "412");  // full at accept time
  EXPECT_EQ(Accept(a, b).statusCode, "404");  // no request pending
}

TEST_F(BackendFriends, RevokeRejectAndBreak) {
  ASSERT_TRUE(Request(a, b).isSuccess);
  EXPECT_TRUE(Ask(a, [&](auto done) { a->RevokeSentRequest(b.account, done); }).isSuccess);
  EXPECT_TRUE(Received(b).empty());
  EXPECT_EQ(Ask(a, [&](auto done) { a->RevokeSentRequest(b.account, done); }).statusCode, "404");

  ASSERT_TRUE(Request(c, b).isSuccess);
  EXPECT_TRUE(Ask(b, [&](auto done) { b->RejectFriend(c.account, done); }).isSuccess);
  EXPECT_TRUE(Sent(c).empty());
  EXPECT_EQ(Ask(b, [&](auto done) { b->RejectFriend(c.account, done); }).statusCode, "404");

  ASSERT_TRUE(Request(a, c).isSuccess);
  ASSERT_TRUE(Accept(c, a).isSuccess);
  EXPECT_TRUE(Ask(c, [&](auto done) { c->BreakFriend(a.account, done); }).isSuccess);
  EXPECT_TRUE(Friends(a).empty());
  EXPECT_EQ(Ask(c, [&](auto done) { c->BreakFriend(a.account, done); }).statusCode, "404");
}

TEST_F(BackendFriends, MessagesBetweenFriends) {
  ASSERT_TRUE(Request(a, b).isSuccess);
  ASSERT_TRUE(Accept(b, a).isSuccess);
  const BackendResult sent = Ask(a, [&](auto done) { a->SendMessage(b.account, "hello", done); });
  ASSERT_TRUE(sent.isSuccess);
  EXPECT_FALSE(sent.inDate.empty());

  BackendResult inbox = Ask(b, [&](auto done) { b->GetReceivedMessageList(done); });
  ASSERT_EQ(inbox.body["rows"].size(), 1u);
  const Json& row = inbox.body["rows"][0];
  EXPECT_EQ(json::TypedString(row, "inDate"), sent.inDate);
  EXPECT_EQ(json::TypedString(row, "sender"), a.account);
  EXPECT_EQ(json::TypedString(row, "senderNickname"), "Alpha");
  EXPECT_EQ(json::TypedString(row, "content"), "hello");
  EXPECT_EQ(row["isRead"], (Json{{"BOOL", "false"}}));

  EXPECT_TRUE(Ask(b, [&](auto done) { b->ReadReceivedMessage(sent.inDate, done); }).isSuccess);
  inbox = Ask(b, [&](auto done) { b->GetReceivedMessageList(done); });
  EXPECT_EQ(inbox.body["rows"][0]["isRead"], (Json{{"BOOL", "true"}}));
  EXPECT_TRUE(Ask(a, [&](auto done) { a->ReadSentMessage(sent.inDate, done); }).isSuccess);
  EXPECT_EQ(Ask(a, [&](auto done) { a->ReadReceivedMessage(sent.inDate, done); }).statusCode, "404");  // not a's inbox

  EXPECT_TRUE(Ask(b, [&](auto done) { b->DeleteReceivedMessage(sent.inDate, done); }).isSuccess);
  EXPECT_TRUE(Ask(b, [&](auto done) { b->GetReceivedMessageList(done); }).body["rows"].empty());
  EXPECT_EQ(Ask(a, [&](auto done) { a->GetSentMessageList(done); }).body["rows"].size(), 1u);  // the sender keeps a copy
  EXPECT_EQ(Ask(b, [&](auto done) { b->DeleteReceivedMessage(sent.inDate, done); }).statusCode, "404");
  EXPECT_TRUE(Ask(a, [&](auto done) { a->DeleteSentMessage(sent.inDate, done); }).isSuccess);
  EXPECT_TRUE(Ask(a, [&](auto done) { a->GetSentMessageList(done); }).body["rows"].empty());
}

TEST_F(BackendFriends, MessageRefusals) {
  for (Player* other : {&b, &c}) {
    ASSERT_TRUE(Request(a, *other).isSuccess);
    ASSERT_TRUE(Accept(*other, a).isSuccess);
  }
  ASSERT_TRUE(Request(c, b).isSuccess);
  ASSERT_TRUE(Accept(b, c).isSuccess);
  Player d = world.Signed("device-d", "Delta");
  ASSERT_TRUE(world.service.SetLimit("maxMessages", 1).isSuccess);
  struct Case {
    const char* name;
    Player* from;
    const Player* to;
    std::string content;
    std::string status;
  };
  const Case cases[] = {{"not a friend", &a, &d, "hi", "403"},
                        {"empty", &a, &b, "", "400"},
                        {"too long", &a, &b, std::string(301, 'x'), "413"},
                        {"first message", &a, &b, "hi", "201"},
                        {"sender's box full", &a, &c, "again", "405"},
                        {"receiver's box full", &c, &b, "me too", "412"}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    EXPECT_EQ(Ask(*cs.from, [&](auto done) { (*cs.from)->SendMessage(cs.to->account, cs.content, done); }).statusCode,
              cs.status);
  }
}

TEST_F(BackendFriends, RankTablesAndLines) {
  ASSERT_TRUE(world.service.AddRankTable("stage").isSuccess);
  const BackendResult table = world.service.AddRankTable("weekly");
  const std::string weekly = table.body["uuid"];
  std::vector<Player> more;
  for (int i = 0; i < 5; ++i) more.push_back(world.Signed("rank-" + std::to_string(i), "Ranker" + std::to_string(i)));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(world.service.SetRankScore(weekly, more[i].account, 100 * (i + 1)).isSuccess);
  ASSERT_TRUE(world.service.SetRankScore(weekly, a.account, 250).isSuccess);

  const BackendResult list = a->GetRankTableList();
  ASSERT_EQ(list.body["rows"].size(), 2u);
  EXPECT_EQ(list.body["rows"][1]["title"], (Json{{"S", "weekly"}}));
  EXPECT_EQ(list.body["rows"][1]["uuid"], (Json{{"S", weekly}}));

  // Scores 500 400 300 250(a) 200 100: a is 4th.
  const BackendResult mine = a->GetMyRank(weekly, 1);
  ASSERT_TRUE(mine.isSuccess);
  ASSERT_EQ(mine.body["rows"].size(), 3u);
  EXPECT_EQ(mine.body["rows"][1]["rank"], (Json{{"N", "4"}}));
  EXPECT_EQ(mine.body["rows"][1]["score"], (Json{{"N", "250"}}));
  EXPECT_EQ(mine.body["rows"][1]["nickname"], "Alpha");
  EXPECT_EQ(mine.body["rows"][0]["rank"], (Json{{"N", "3"}}));

  const BackendResult range = a->GetRankList(weekly, 2, 1);
  ASSERT_EQ(range.body["rows"].size(), 2u);
  EXPECT_EQ(range.body["rows"][0]["nickname"], "Ranker3");
  EXPECT_EQ(range.body["rows"][0]["rank"], (Json{{"N", "2"}}));

  EXPECT_EQ(b->GetMyRank(weekly, 1).statusCode, "404");  // no score
  EXPECT_EQ(a->GetMyRank("missing", 1).statusCode, "404");
  EXPECT_EQ(a->GetRankList(weekly, 0, 0).statusCode, "400");
}

}  // namespace
}  // namespace sdk::testing
