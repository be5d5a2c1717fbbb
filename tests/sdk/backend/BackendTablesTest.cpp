// Private tables, the public table and random users, and the rule that a session touches only its own rows.
#include <gtest/gtest.h>

#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;

BackendResult Insert(Player& player, const std::string& table, const Json& params) {
  return BackendTestWorld::Await(player, [&](auto done) { player->Insert(table, params, done); });
}
BackendResult Update(Player& player, const std::string& table, const std::string& id, const Json& params) {
  return BackendTestWorld::Await(player, [&](auto done) { player->Update(table, id, params, done); });
}

TEST(BackendPrivateTables, InsertUpdateAndOwnRowsNewestFirst) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  const BackendResult first = Insert(player, "User", {{"val", "one"}});
  ASSERT_TRUE(first.isSuccess);
  EXPECT_FALSE(first.inDate.empty());
  world.service.Clock().Advance(1000);
  const BackendResult second = Insert(player, "User", {{"val", "two"}});
  EXPECT_NE(second.inDate, first.inDate);

  // Limit 1 gives the newest row.
  BackendResult rows = player->GetMyData("User", 1);
  ASSERT_EQ(rows.body["rows"].size(), 1u);
  EXPECT_EQ(rows.body["rows"][0]["val"], (Json{{"S", "two"}}));
  EXPECT_EQ(rows.body["rows"][0]["inDate"], (Json{{"S", second.inDate}}));

  // An update by id changes that row only.
  EXPECT_TRUE(Update(player, "User", first.inDate, {{"val", "one again"}}).isSuccess);
  rows = player->GetMyData("User", 10);
  ASSERT_EQ(rows.body["rows"].size(), 2u);
  EXPECT_EQ(json::TypedString(rows.body["rows"][0], "val"), "two");
  EXPECT_EQ(json::TypedString(rows.body["rows"][1], "val"), "one again");

  // The async read answers the same shape; other tables stay apart.
  const BackendResult async = BackendTestWorld::Await(player, [&](auto done) { player->GetMyData("User", 1, done); });
  EXPECT_EQ(async.body, player->GetMyData("User", 1).body);
  EXPECT_TRUE(player->GetMyData("Stage", 1).body["rows"].empty());
}

TEST(BackendPrivateTables, AnotherAccountsRowsAreOutOfReach) {
  BackendTestWorld world;
  Player owner = world.Signed("device-1");
  Player other = world.Signed("device-2");
  const BackendResult row = Insert(owner, "Stage", {{"val", "mine"}});
  EXPECT_EQ(Update(other, "Stage", row.inDate, {{"val", "stolen"}}).statusCode, "403");
  EXPECT_EQ(Update(other, "User", row.inDate, {{"val", "stolen"}}).statusCode, "404");
  EXPECT_TRUE(other->GetMyData("Stage", 10).body["rows"].empty());
  EXPECT_EQ(json::TypedString(owner->GetMyData("Stage", 1).body["rows"][0], "val"), "mine");
}

TEST(BackendPrivateTables, BadRequestsChangeNothing) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  const BackendResult row = Insert(player, "User", {{"val", "kept"}});
  const std::string tenMegabytes(10 << 20, 'x');
  struct Case {
    const char* name;
    std::string table;
    Json params;
    std::string status;
  };
  const Case cases[] = {
      {"10 MB value", "User", {{"val", tenMegabytes}}, "413"},
      {"empty table name", "", {{"val", "x"}}, "400"},
      {"unknown table", "Users; DROP TABLE private_rows", {{"val", "x"}}, "400"},
      {"no params", "User", Json::object(), "400"},
      {"params not an object", "User", Json::array({1}), "400"},
      {"bad column name", "User", {{"va l", "x"}}, "400"},
      {"service column", "User", {{"inDate", "x"}}, "400"},
      {"nested value", "User", {{"val", {{"a", 1}}}}, "400"},
      {"broken UTF-8", "User", {{"val", "\xff\xfe"}}, "400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BackendResult insert = Insert(player, c.table, c.params);
    EXPECT_EQ(insert.statusCode, c.status);
    EXPECT_FALSE(insert.message.empty());
    EXPECT_EQ(Update(player, c.table, row.inDate, c.params).statusCode, c.status);
  }
  const Json rows = player->GetMyData("User", 10).body["rows"];
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::TypedString(rows[0], "val"), "kept");
  EXPECT_EQ(player->GetMyData("User", 0).statusCode, "400");
}

TEST(BackendPrivateTables, TwentyKilobyteSaveRoundTrips) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  std::string save = "{\"list\":[";
  while (save.size() < 20000) save += "{\"i\":12,\"s\":3},";
  save += "{\"i\":13,\"s\":0}]}";
  const BackendResult row = Insert(player, "Stage", {{"val", save}});
  ASSERT_TRUE(row.isSuccess);
  EXPECT_EQ(json::TypedString(player->GetMyData("Stage", 1).body["rows"][0], "val"), save);
}

Json PublicColumns(const Player& player, const std::string& nickname, int randomKey) {
  return {{"nickname", nickname}, {"userindate", player.account}, {"randomKey", randomKey},
          {"clearedQuest", "0|1|4"}, {"pets", "3,2,-1,-1|7,-1,-1,-1"}, {"furnitureSkin", "2,1"}};
}

BackendResult QueryOwnRow(Player& player) {
  return BackendTestWorld::Await(player, [&](auto done) {
    player->GetPublicContents("PublicUserInfo", "userindate", player.account, 1, done);
  });
}

TEST(BackendPublicTable, QueryInsertUpdateAndReadById) {
  BackendTestWorld world;
  Player player = world.Signed("device-1", "Alpha");
  BackendResult query = QueryOwnRow(player);
  ASSERT_TRUE(query.isSuccess);
  EXPECT_TRUE(query.body["rows"].empty());

  const BackendResult insert = BackendTestWorld::Await(
      player, [&](auto done) { player->InsertPublicContents("PublicUserInfo", PublicColumns(player, "Alpha", 5), done); });
  ASSERT_TRUE(insert.isSuccess);
  query = QueryOwnRow(player);
  ASSERT_EQ(query.body["rows"].size(), 1u);
  const Json& row = query.body["rows"][0];
  EXPECT_EQ(json::TypedString(row, "inDate"), insert.inDate);
  EXPECT_EQ(row["randomKey"], (Json{{"N", "5"}}));
  EXPECT_EQ(row["pets"], (Json{{"S", "3,2,-1,-1|7,-1,-1,-1"}}));

  // The game writes its row again at every start; the second insert is refused, the update lands.
  EXPECT_EQ(BackendTestWorld::Await(player, [&](auto done) {
              player->InsertPublicContents("PublicUserInfo", PublicColumns(player, "Alpha", 6), done);
            }).statusCode,
            "409");
  Json changed = PublicColumns(player, "Alpha", 9);
  changed["clearedQuest"] = "";
  EXPECT_TRUE(BackendTestWorld::Await(player, [&](auto done) {
                player->UpdatePublicContents("PublicUserInfo", insert.inDate, changed, done);
              }).isSuccess);

  Player visitor = world.Signed("device-2", "Beta");
  const BackendResult byId = BackendTestWorld::Await(
      visitor, [&](auto done) { visitor->GetPublicContentsByInDate("PublicUserInfo", insert.inDate, done); });
  ASSERT_TRUE(byId.isSuccess);
  const Json& read = byId.body["rows"][0];
  for (const char* column : {"userindate", "nickname", "clearedQuest", "pets", "furnitureSkin", "updatedAt"})
    EXPECT_TRUE(read.contains(column)) << column;
  EXPECT_EQ(json::TypedString(read, "userindate"), player.account);
  EXPECT_EQ(json::TypedString(read, "clearedQuest"), "");
  EXPECT_EQ(BackendTestWorld::Await(visitor, [&](auto done) {
              visitor->GetPublicContentsByInDate("PublicUserInfo", "missing", done);
            }).statusCode,
            "404");
}

TEST(BackendPublicTable, OnlyTheOwnRowIsWritable) {
  BackendTestWorld world;
  Player owner = world.Signed("device-1", "Alpha");
  Player other = world.Signed("device-2", "Beta");
  const BackendResult row = BackendTestWorld::Await(
      owner, [&](auto done) { owner->InsertPublicContents("PublicUserInfo", PublicColumns(owner, "Alpha", 5), done); });
  struct Case {
    const char* name;
    std::function<void(BackendClient::Callback)> call;
    std::string status;
  };
  const Case cases[] = {
      {"update of another's row",
       [&](auto done) { other->UpdatePublicContents("PublicUserInfo", row.inDate, PublicColumns(other, "Beta", 1), done); },
       "403"},
      {"insert naming another account",
       [&](auto done) { other->InsertPublicContents("PublicUserInfo", PublicColumns(owner, "Beta", 1), done); }, "403"},
      {"random key out of range",
       [&](auto done) { other->InsertPublicContents("PublicUserInfo", PublicColumns(other, "Beta", 100), done); }, "400"},
      {"unknown public table",
       [&](auto done) { other->InsertPublicContents("User", PublicColumns(other, "Beta", 1), done); }, "400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BackendTestWorld::Await(other, c.call).statusCode, c.status);
  }
  EXPECT_EQ(json::TypedString(QueryOwnRow(owner).body["rows"][0], "nickname"), "Alpha");
}

TEST(BackendPublicTable, RandomUsersStayWithinTheLimitAndNeverNameTheAsker) {
  BackendTestWorld world;
  std::vector<Player> players;
  for (int i = 0; i < 8; ++i) {
    players.push_back(world.Signed("device-" + std::to_string(i), "Player" + std::to_string(i)));
    Player& p = players.back();
    BackendTestWorld::Await(p, [&](auto done) {
      p->InsertPublicContents("PublicUserInfo", PublicColumns(p, "Player" + std::to_string(i), i * 10), done);
    });
  }
  Player& asker = players[3];  // randomKey 30
  const BackendResult answer = BackendTestWorld::Await(
      asker, [&](auto done) { asker->GetRandomUsers("PublicUserInfo", "randomKey", 30, 0, 5, done); });
  ASSERT_TRUE(answer.isSuccess);
  const Json& rows = answer.body["rows"];
  ASSERT_EQ(rows.size(), 5u);
  for (const auto& row : rows) {
    EXPECT_NE(row["inDate"], asker.account);
    EXPECT_TRUE(row["nickname"].is_string());  // plain values, not typed
    EXPECT_TRUE(row["lastLogin"].is_string());
    EXPECT_EQ(row["table"]["clearedQuest"], "0|1|4");
  }
  // Nearest keys first: 20 and 40 are closest to 30.
  EXPECT_EQ(rows[0]["nickname"] == "Player2" || rows[0]["nickname"] == "Player4", true);

  const BackendResult bounded = BackendTestWorld::Await(
      asker, [&](auto done) { asker->GetRandomUsers("PublicUserInfo", "randomKey", 30, 10, 50, done); });
  EXPECT_EQ(bounded.body["rows"].size(), 2u);
  EXPECT_EQ(BackendTestWorld::Await(asker, [&](auto done) {
              asker->GetRandomUsers("PublicUserInfo", "nickname", 30, 0, 50, done);
            }).statusCode,
            "400");
}

}  // namespace
}  // namespace sdk::testing
