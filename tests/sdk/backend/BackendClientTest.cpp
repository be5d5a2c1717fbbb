// How answers reach the game: callbacks only inside Poll(), in completion order, scripted outcomes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Log.h"
#include "sdk/backend/BackendCall.h"
#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

using engine::Json;

// Three different kinds of call are issued, so the order seen comes from the queue and not from
// one call type. Before Poll no callback has run and all three count as pending.
TEST(BackendClient, AsyncCallbacksRunOnlyInsidePollInIssueOrder) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  std::vector<std::string> order;
  player->GetChartList([&](const BackendResult&) { order.push_back("charts"); });
  player->GetMyData("User", 1, [&](const BackendResult&) { order.push_back("rows"); });
  player->GetPostList([&](const BackendResult&) { order.push_back("posts"); });
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(player->PendingCount(), 3u);
  player->Poll();
  EXPECT_EQ(order, (std::vector<std::string>{"charts", "rows", "posts"}));
  EXPECT_EQ(player->PendingCount(), 0u);
}

// Poll must not pick up answers that its own callbacks cause. A game that asks again inside a
// callback would otherwise keep a single Poll running without end.
TEST(BackendClient, CallIssuedInsideACallbackAnswersAtTheNextPoll) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  int inner = 0;
  player->GetChartList([&](const BackendResult&) { player->GetChartList([&](const BackendResult&) { ++inner; }); });
  player->Poll();
  // The outer callback has run and issued the second call, whose answer now waits for the next
  // Poll.
  EXPECT_EQ(inner, 0);
  player->Poll();
  EXPECT_EQ(inner, 1);
}

TEST(BackendClient, ThrowingCallbackIsLoggedAndTheRestStillRun) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  std::vector<std::string> lines;
  // SetSink hands back the former sink. The temporary one writes to a local vector, so it has to
  // be replaced before this test returns.
  auto previous = engine::Log::SetSink([&](engine::LogType, const std::string& line) { lines.push_back(line); });
  int after = 0;
  player->GetChartList([](const BackendResult&) { throw std::runtime_error("boom"); });
  player->GetChartList([&](const BackendResult&) { ++after; });
  EXPECT_NO_THROW(player->Poll());
  // Restored ahead of the checks, because a failing ASSERT leaves the function early and would
  // keep a sink that points at a dead vector.
  engine::Log::SetSink(previous);
  EXPECT_EQ(after, 1);
  ASSERT_FALSE(lines.empty());
  // The exception's own text must appear in the first logged line, so that the log tells what went
  // wrong in the callback.
  EXPECT_NE(lines.front().find("boom"), std::string::npos);
}

// Late(2) lets two polls pass and answers in the third. Poll one gives "prompt", poll two nothing,
// poll three "late" and then "third", which was issued last and completes behind it.
TEST(BackendClient, LateAnswersCompleteAfterTheirPollsAndKeepCompletionOrder) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  std::vector<std::string> order;
  // The outcome applies to the next call of that name, so it has to be pushed before GetChartList.
  player->Script().Push(BackendCall::ChartList, ScriptedOutcome::Late(2));
  player->GetChartList([&](const BackendResult&) { order.push_back("late"); });
  player->GetPostList([&](const BackendResult&) { order.push_back("prompt"); });
  player->Poll();
  EXPECT_EQ(order, std::vector<std::string>{"prompt"});
  player->Poll();
  EXPECT_EQ(order, std::vector<std::string>{"prompt"});
  player->GetPostList([&](const BackendResult&) { order.push_back("third"); });
  player->Poll();
  EXPECT_EQ(order, (std::vector<std::string>{"prompt", "late", "third"}));
}

// Differs from a callback that throws, which is logged and swallowed: here Poll itself fails.
// "before" has run, the failing call's callback is lost, and "after" stays queued for the next
// Poll.
TEST(BackendClient, ScriptedThrowLeavesPollAndTheAnswersBehindItComeNextTime) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  std::vector<std::string> order;
  player->GetPostList([&](const BackendResult&) { order.push_back("before"); });
  player->Script().Push(BackendCall::ChartList, ScriptedOutcome::Throw("poll broke"));
  player->GetChartList([&](const BackendResult&) { order.push_back("dropped"); });
  player->GetPostList([&](const BackendResult&) { order.push_back("after"); });
  EXPECT_THROW(player->Poll(), std::runtime_error);
  EXPECT_EQ(order, std::vector<std::string>{"before"});
  player->Poll();
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
}

TEST(BackendClient, ScriptedOutcomesOfAnAsyncCall) {
  // One scripted outcome with what the caller should see and whether the insert should have
  // reached the database.
  struct Case {
    const char* name;
    ScriptedOutcome outcome;
    bool answers;
    bool success;
    std::string status;
    bool rowStored;
  };
  // The first four outcomes replace the real call, so no row is stored, even for the empty answer
  // that reports success. Late(0) behaves like the real answer: status "201" and one stored row.
  const Case cases[] = {
      {"no network", ScriptedOutcome::NoNetwork(), true, false, "408", false},
      {"error status", ScriptedOutcome::ErrorStatus("412"), true, false, "412", false},
      {"empty", ScriptedOutcome::Empty(), true, true, "200", false},
      {"never", ScriptedOutcome::Never(), false, false, "", false},
      {"late by 0", ScriptedOutcome::Late(0), true, true, "201", true},
      {"real answer", ScriptedOutcome::Answer(), true, true, "201", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new world, so a row stored by one case cannot be counted in the next.
    BackendTestWorld world;
    Player player = world.Signed("device-1");
    player->Script().Push(BackendCall::PrivateInsert, c.outcome);
    int calls = 0;
    BackendResult answer;
    player->Insert("User", {{"val", "{}"}}, [&](const BackendResult& result) {
      ++calls;
      answer = result;
    });
    // Polls more often than needed, so an answer delivered twice would show as calls == 2, and
    // Never gets several chances to answer wrongly.
    for (int i = 0; i < 3; ++i) player->Poll();
    EXPECT_EQ(calls, c.answers ? 1 : 0);
    if (c.answers) {
      EXPECT_EQ(answer.isSuccess, c.success);
      EXPECT_EQ(answer.statusCode, c.status);
    }
    // Reads back with a different call, which has no script and therefore shows the real table.
    const auto rows = engine::json::Get(player->GetMyData("User", 1).body, "rows");
    EXPECT_EQ(rows.size(), c.rowStored ? 1u : 0u);
  }
}

TEST(BackendClient, ScriptedOutcomesOfASyncCall) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  auto& script = player->Script();
  // Outcomes pushed for one call form a queue, and each GetServerTime below takes the next one.
  // The order of the pushes must match the order of the checks.
  script.Push(BackendCall::ServerTime, ScriptedOutcome::NoNetwork());
  script.Push(BackendCall::ServerTime, ScriptedOutcome::ErrorStatus("400", "Bad", "scripted"));
  script.Push(BackendCall::ServerTime, ScriptedOutcome::Empty());
  script.Push(BackendCall::ServerTime, ScriptedOutcome::Never());
  script.Push(BackendCall::ServerTime, ScriptedOutcome::Throw("raised"));

  EXPECT_EQ(player->GetServerTime().statusCode, "408");
  const BackendResult refused = player->GetServerTime();
  EXPECT_EQ(refused.statusCode, "400");
  EXPECT_EQ(refused.message, "scripted");
  const BackendResult empty = player->GetServerTime();
  EXPECT_TRUE(empty.isSuccess);
  EXPECT_TRUE(empty.body.empty());
  EXPECT_FALSE(player->GetServerTime().isSuccess);  // a blocking call that never answers times out
  // A blocking call has no Poll to throw from, so the scripted exception comes straight out of the
  // call.
  EXPECT_THROW(player->GetServerTime(), std::runtime_error);
  EXPECT_TRUE(engine::json::Has(player->GetServerTime().body, "utcTime"));  // the queue is used up
}

// Every call of the catalogue can be scripted: an error status reaches the caller unchanged.
TEST(BackendClient, EveryCallTakesItsScript) {
  BackendTestWorld world;
  Player player = world.Signed("device-1", "Alpha");
  // Gives each call name exactly one scripted answer. The loop at the end checks that each was
  // used.
  for (const char* call : BackendCall::All) player->Script().Push(call, ScriptedOutcome::ErrorStatus("499"));
  std::vector<BackendResult> answers;
  // Collects answers from callbacks, while blocking calls are pushed directly. The two kinds mix
  // in the vector, which does no harm because one status is expected throughout.
  auto keep = [&](const BackendResult& result) { answers.push_back(result); };
  auto& c = *player;
  answers.push_back(c.Initialize());
  answers.push_back(c.GetServerTime());
  answers.push_back(c.GetServerStatus());
  answers.push_back(c.GetLatestVersion());
  answers.push_back(c.CustomSignUp("x", "y"));
  c.CustomLogin("x", "y", keep);
  c.FederationLogin("t", FederationType::Google, "etc", keep);
  c.Logout(keep);
  answers.push_back(c.ChangePassword("y", "z"));
  c.GetUserInfo(keep);
  answers.push_back(c.CheckNicknameDuplication("n"));
  answers.push_back(c.CreateNickname("n"));
  answers.push_back(c.UpdateNickname("n"));
  c.UpdateCountryCode(BackendCountry::China, keep);
  c.PutDeviceToken(true, keep);
  answers.push_back(c.GetMyData("User", 1));
  c.Insert("User", {{"val", "a"}}, keep);
  c.Update("User", "id", {{"val", "a"}}, keep);
  c.GetChartList(keep);
  c.GetChartContents("1", keep);
  answers.push_back(c.UseCoupon("c"));
  answers.push_back(c.GetCouponList());
  c.GetPostList(keep);
  c.ReceiveAdminPostItem("p", keep);
  c.ReceiveAdminPostAll(keep);
  c.GetPublicContents("PublicUserInfo", "userindate", "x", 1, keep);
  c.UpdatePublicContents("PublicUserInfo", "x", {{"a", 1}}, keep);
  c.InsertPublicContents("PublicUserInfo", {{"a", 1}}, keep);
  c.GetRandomUsers("PublicUserInfo", "randomKey", 1, 0, 50, keep);
  c.GetPublicContentsByInDate("PublicUserInfo", "x", keep);
  c.GetFriendList(keep);
  c.GetReceivedRequestList(keep);
  c.GetSentRequestList(keep);
  c.BreakFriend("x", keep);
  c.RequestFriend("x", keep);
  c.RevokeSentRequest("x", keep);
  c.AcceptFriend("x", keep);
  c.RejectFriend("x", keep);
  c.GetReceivedMessageList(keep);
  c.GetSentMessageList(keep);
  c.SendMessage("x", "hi", keep);
  c.ReadReceivedMessage("x", keep);
  c.ReadSentMessage("x", keep);
  c.DeleteReceivedMessage("x", keep);
  c.DeleteSentMessage("x", keep);
  answers.push_back(c.GetRankTableList());
  answers.push_back(c.GetMyRank("u", 1));
  answers.push_back(c.GetRankList("u", 1, 0));
  answers.push_back(c.GetGroupChannelList("KOREAN"));
  answers.push_back(c.LeaveChannel());
  answers.push_back(c.ChatToChannel("hi"));
  answers.push_back(c.BlockUser("n"));
  answers.push_back(c.UnblockUser("n"));
  // These two return a plain bool, so a scripted error can show itself only as false.
  EXPECT_FALSE(c.IsChatConnected());
  EXPECT_FALSE(c.IsChatAvailable());
  const ChatErrorInfo join = c.JoinChannel(0, "a", 50000, "KOREAN", "x");
  EXPECT_FALSE(join.success);
  // JoinChannel returns a ChatErrorInfo, where the status text "499" turns into the number 499 in
  // category.
  EXPECT_EQ(join.category, 499);
  c.SetFriendNotificationHandlers([] {}, [] {});
  // The callbacks passed as keep run here, so this has to come before the answers are counted.
  c.Poll();
  c.SetFilterUse(true);
  c.ResetConnection();
  c.ChatPoll();
  for (const auto& answer : answers) EXPECT_EQ(answer.statusCode, "499") << answer.ToString();
  // The loop above passes even if a callback is missing. The exact count catches an answer that
  // did not arrive.
  EXPECT_EQ(answers.size(), 53u);
  // A name in the catalogue that is not called above keeps its script and fails here, so a new
  // call has to be added to this test as well.
  for (const char* call : BackendCall::All) EXPECT_EQ(c.Script().Pending(call), 0u) << call;
}

TEST(BackendClient, PrintedResultHoldsStatusAndBodyButNeverTheSessionKey) {
  BackendTestWorld world;
  Player player = world.Guest();
  const BackendResult signUp = player->CustomSignUp("device-9", "secret-password");
  ASSERT_TRUE(signUp.isSuccess);
  // An empty key would make the search below meaningless: finding an empty string succeeds at
  // position 0.
  ASSERT_FALSE(signUp.session.empty());
  const std::string text = signUp.ToString();
  EXPECT_NE(text.find("201"), std::string::npos);
  EXPECT_NE(text.find(engine::json::GetString(signUp.body, "inDate")), std::string::npos);
  // The key grants access to the account and printed results may end up in logs, so neither it nor
  // the password may appear in the text.
  EXPECT_EQ(text.find(signUp.session), std::string::npos);
  EXPECT_EQ(text.find("secret-password"), std::string::npos);
}

TEST(BackendClient, ResultSurvivesItsWireForm) {
  // Builds a body with one typed row, {"val": {"S": "x"}}. inDate and session are set separately
  // because they are fields beside the body.
  BackendResult result = BackendResult::Ok({{"rows", Json::array({{{"val", {{"S", "x"}}}}})}}, "201");
  result.inDate = "row-1";
  result.session = "key";
  // Goes through dumped text and a new parse, so the trip covers real JSON text and not just a
  // copied object.
  const BackendResult back = BackendResult::FromJson(Json::parse(result.ToJson().dump()));
  // Comparing the JSON forms covers all written fields at once: one that FromJson failed to read
  // back would differ here.
  EXPECT_EQ(back.ToJson(), result.ToJson());
}

}  // namespace
}  // namespace sdk::testing
