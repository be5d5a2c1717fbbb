// The public profile on the local service: the own row across logins, and other players' rows
// fetched for visits.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "house/FurnitureSkin.h"
#include "pets/PetManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/common/CallScript.h"
#include "sdk/signin/SignInLedger.h"
#include "tests/backend/CloudSaveFixture.h"

namespace {

using sdk::BackendCall;
using sdk::ScriptedOutcome;
using Users = std::vector<BackendUserInformation>;

// Checks both directions of the public profile: the manager writes the player's own row, which is
// read back from the service's accounts, and it reads rows that other clients inserted. Answers
// come through callbacks, so the game runs for a moment after each request before anything is
// checked. Profiles for random visits wait in a static queue that a refill fills and each visit
// draws from.
class PublicProfileTest : public ::testing::Test, public test::CloudSaveFixture {
 protected:
  // The queue is static, so profiles left in it would be handed to the next test's visits.
  void TearDown() override { BackendManager::RandomUserPoolQueue.clear(); }

  // Every "PublicUserInfo" row on the service, as plain values with "inDate".
  std::vector<engine::Json> PublicRows() {
    std::vector<engine::Json> rows;
    for (const auto& account : service().ListAccounts()) {
      const engine::Json player = service().PlayerRows(account["inDate"]);
      for (const auto& row : player["public"])
        if (row["table"] == "PublicUserInfo") {
          // Works on a copy, since the row's id is kept beside its data and is added here for the
          // tests to compare.
          engine::Json data = row["data"];
          data["inDate"] = row["inDate"];
          rows.push_back(data);
        }
    }
    return rows;
  }
  // Another player with a public row, on a client of the same service.
  void Neighbour(const std::string& nickname, const std::string& quests) {
    const std::string account = "neighbour-" + nickname;
    sdk::BackendClient& client = Other(sdk::SignInLedger::Issue("Google", account), sdk::FederationType::Google);
    client.CreateNickname(nickname);
    client.InsertPublicContents("PublicUserInfo",
                                {{"nickname", nickname}, {"randomKey", 10}, {"clearedQuest", quests},
                                 {"pets", "3,2,-1,-1"}, {"furnitureSkin", "2,1"}},
                                [](const sdk::BackendResult&) {});
    // The insert's answer is not looked at, but polling brings the call to its end before the
    // caller asks for visits.
    client.Poll();
  }
  // Also checks that the callback came exactly once, whichever path was taken. An empty result
  // stands for every kind of refusal, so the callers say which one they set up.
  Users Ask(int count) {
    std::optional<Users> answer;
    int answers = 0;
    manager->GetRandomUserInformation(count, [&](Users users) {
      ++answers;
      answer = std::move(users);
    });
    game.RunFor(0.2);
    EXPECT_EQ(answers, 1);
    return answer.value_or(Users{});
  }
};

TEST_F(PublicProfileTest, OwnRowIsInsertedThenUpdatedAndADeviceAccountWritesNothing) {
  manager->SetMyInformation();
  game.RunFor(0.2);
  EXPECT_TRUE(PublicRows().empty()) << "a device-only account publishes nothing";

  ASSERT_TRUE(SignIn());
  UserManager::user->ClearedQuestList = {0, 1, 4};
  UserManager::user->FurnitureSkins = {FurnitureSkin(FurnitureSkinItemType::c1_stovewall, 1, true),
                                       FurnitureSkin(FurnitureSkinItemType::c1_carpet2, 0, false)};
  // Starts from no pets, so that the published text holds exactly the two created here.
  PetManager::Pets.clear();
  PetManager::Create(3, true)->skins = {PetSkin(PetSkinType::Hat, 2, true)};
  PetManager::Create(7, true);
  manager->SetMyInformation();
  game.RunFor(0.2);
  auto rows = PublicRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["clearedQuest"], "0|1|4");
  // One entry per pet, joined by a bar: the kind, then three skin places with -1 for an empty one.
  // Pet 3 wears hat 2, which gives 3,2,-1,-1, and pet 7 wears nothing.
  EXPECT_EQ(rows[0]["pets"], "3,2,-1,-1|7,-1,-1,-1");
  // The stove wall skin is published as 2,1; the carpet, whose flag is false, is left out.
  EXPECT_EQ(rows[0]["furnitureSkin"], "2,1");
  EXPECT_EQ(rows[0]["nickname"], manager->GetNickName());
  const std::string id = rows[0]["inDate"];

  UserManager::user->ClearedQuestList.push_back(5);
  manager->SetMyInformation();
  game.RunFor(0.2);
  rows = PublicRows();
  ASSERT_EQ(rows.size(), 1u) << "the second write updates the same row";
  EXPECT_EQ(rows[0]["inDate"], id);
  EXPECT_EQ(rows[0]["clearedQuest"], "0|1|4|5");

  // A failed read other than "404" writes nothing.
  client().Script().Push(BackendCall::PublicQuery, ScriptedOutcome::ErrorStatus("500"));
  UserManager::user->ClearedQuestList.push_back(6);
  manager->SetMyInformation();
  game.RunFor(0.2);
  // Quest 6 is in the local profile but not on the service, so the failed read led to neither an
  // update nor a second row.
  EXPECT_EQ(PublicRows()[0]["clearedQuest"], "0|1|4|5");
}

TEST_F(PublicProfileTest, RandomVisitsAnswerOnceOnEveryPath) {
  EXPECT_TRUE(Ask(1).empty()) << "no platform login";
  ASSERT_TRUE(SignIn());
  EXPECT_TRUE(Ask(1).empty()) << "nobody to visit";
  client().Script().Push(BackendCall::RandomUsers, ScriptedOutcome::ErrorStatus("500"));
  EXPECT_TRUE(Ask(1).empty()) << "a refused refill";
  Neighbour("Maple", "");
  Neighbour("Birch", "0|3");
  const Users first = Ask(1);
  ASSERT_EQ(first.size(), 1u);
  // The refill brought both neighbours and the visit used up one, so the second Ask is served from
  // the queue.
  EXPECT_EQ(BackendManager::RandomUserPoolQueue.size(), 1u) << "the other stays for the next visit";
  const Users second = Ask(1);
  ASSERT_EQ(second.size(), 1u);
  // Which neighbour comes first is random, so both answers are searched for Maple, whose quest
  // list was sent empty.
  for (const Users* users : {&first, &second})
    if (users->front().nickname == "Maple") {
      EXPECT_EQ(users->front().clearedQuest, "0") << "an empty list reads as 0";
    }
  EXPECT_NE(first.front().nickname, second.front().nickname);
}

TEST_F(PublicProfileTest, OwnNicknameIsLeftOutAndAnUnreadableDateKeepsTheProfile) {
  ASSERT_TRUE(SignIn());
  const std::string own = manager->GetNickName();
  // Two rows in a fixed order: the player's own nickname first, then Fern with a date that cannot
  // be parsed.
  const std::string rows = R"({"rows": [{"inDate": "a", "nickname": ")" + own +
                           R"(", "lastLogin": "2026-12-20T09:00:00Z", "table": {"clearedQuest": "0"}},
                           {"inDate": "b", "nickname": "Fern", "lastLogin": "yesterday", "table": {"clearedQuest": "1"}}]})";
  client().Script().Push(BackendCall::RandomUsers, ScriptedOutcome::Answer(rows));
  game.ClearLogs();
  // The own profile is taken off the queue and answered with nothing, and the visit does not move
  // on to Fern; the next Ask gets her.
  EXPECT_TRUE(Ask(1).empty()) << "the own profile came first";
  const Users next = Ask(1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].nickname, "Fern");
  // The unreadable date becomes the default DateTime and is logged, while the rest of the profile
  // is kept.
  EXPECT_EQ(next[0].LastUpdateDate, engine::DateTime());
  EXPECT_TRUE(game.Logged("lastLogin does not read"));
}

TEST_F(PublicProfileTest, TargetProfileByRowId) {
  ASSERT_TRUE(SignIn());
  Neighbour("Willow", "0|1");
  std::string id;
  for (const auto& row : PublicRows())
    if (row["nickname"] == "Willow") id = row["inDate"];
  std::vector<std::optional<BackendUserInformation>> answers;
  manager->GetTargetUserInformation(id, [&](std::optional<BackendUserInformation> info) { answers.push_back(info); });
  // Both requests are made before the game runs, and the answers are expected in the order of the
  // calls. An unknown id still gets its callback, with no value.
  manager->GetTargetUserInformation("missing", [&](std::optional<BackendUserInformation> info) { answers.push_back(info); });
  game.RunFor(0.2);
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_TRUE(answers[0].has_value());
  EXPECT_EQ(answers[0]->nickname, "Willow");
  EXPECT_EQ(answers[0]->clearedQuest, "0|1");
  EXPECT_EQ(answers[0]->pet, "3,2,-1,-1");
  EXPECT_NE(answers[0]->LastUpdateDate, engine::DateTime());
  EXPECT_FALSE(answers[1].has_value());
}

}  // namespace
