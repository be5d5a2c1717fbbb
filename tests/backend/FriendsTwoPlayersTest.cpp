// Friends and messages between the game and a second player on the same service, and the rank reads
// over a board of 100 scored players.
#include <gtest/gtest.h>

#include "backend/BackendManager.h"
#include "backend/Popup_LeaderboardGuide.h"
#include "engine/Prefs.h"
#include "engine/ui/PackedSprite.h"
#include "sdk/backend/BackendCall.h"
#include "shell/BackButtonManager.h"
#include "shell/PopupAdministrator.h"
#include "tests/backend/TwoPlayersFixture.h"

namespace {

using sdk::ScriptedOutcome;
using FriendResult = BackendFriendRequestType;
using MessageResult = BackendMessageRequestType;

// The game plays through its BackendManager while the other client acts directly on the same
// service. Each side is addressed by its account's inDate, so the fixture keeps the game's own in
// gameAccount beside otherAccount.
class FriendsTwoPlayers : public test::TwoPlayers {
 protected:
  void SetUp() override {
    TwoPlayers::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // here before its members are used.
    if (HasFatalFailure()) return;
    manager = BackendManager::Instance();
    ASSERT_NE(manager, nullptr);
    // With the handler set, a request from the other player reaches the manager's list without a
    // download; BecomeFriends and several tests count on that.
    manager->SetFriendEventHandler();
    bool read = false;
    client().GetUserInfo([&](const sdk::BackendResult& answer) {
      gameAccount = engine::json::GetString(engine::json::Get(answer.body, "row"), "inDate");
      read = true;
    });
    // The answer comes on a later frame, and gameAccount is empty until then.
    ASSERT_TRUE(game.RunUntil([&] { return read; }, 1));
    ASSERT_FALSE(gameAccount.empty());
  }

  // Runs the other client's answers at once.
  sdk::BackendResult OtherAwait(const std::function<void(sdk::BackendClient::Callback)>& call) {
    // The callback writes to this local by reference, which works because Poll delivers the answer
    // before the function returns.
    sdk::BackendResult result;
    call([&](const sdk::BackendResult& answer) { result = answer; });
    other->Poll();
    return result;
  }
  // One step delivers the answers that wait, and a request sent from such an answer needs another
  // step. Four steps cover the chains used here, such as a friend list read followed by a send.
  void Settle() {
    for (int i = 0; i < 4; ++i) game.StepFixed();
  }
  // Makes the friendship through the real request and acceptance, so that the service and the
  // manager agree on it. Its ASSERTs end only this helper, not the test that calls it.
  void BecomeFriends() {
    ASSERT_TRUE(OtherAwait([&](auto cb) { other->RequestFriend(gameAccount, cb); }).isSuccess);
    Settle();
    ASSERT_EQ(manager->ReceiveFriendRequestList().size(), 1u);
    std::optional<FriendResult> result;
    manager->AcceptFriend(manager->ReceiveFriendRequestList()[0], [&](FriendResult r) { result = r; });
    Settle();
    // An optional without a value is unequal to any result, so this also fails when no answer came
    // at all.
    ASSERT_EQ(result, FriendResult::Success);
  }

  BackendManager* manager = nullptr;
  std::string gameAccount;
};

TEST_F(FriendsTwoPlayers, ARequestIsHeardAcceptedAndBothListsHoldTheFriend) {
  ASSERT_TRUE(OtherAwait([&](auto cb) { other->RequestFriend(gameAccount, cb); }).isSuccess);
  Settle();
  ASSERT_EQ(manager->ReceiveFriendRequestList().size(), 1u);
  EXPECT_EQ(manager->ReceiveFriendRequestList()[0].nickname, kOtherName);
  EXPECT_EQ(manager->ReceiveFriendRequestList()[0].indate, otherAccount);

  std::optional<FriendResult> result;
  manager->AcceptFriend(manager->ReceiveFriendRequestList()[0], [&](FriendResult r) { result = r; });
  Settle();
  EXPECT_EQ(result, FriendResult::Success);
  ASSERT_EQ(manager->MyFriendList().size(), 1u);
  EXPECT_EQ(manager->MyFriendList()[0].nickname, kOtherName);
  EXPECT_TRUE(manager->ReceiveFriendRequestList().empty());

  // Asks the service as the other player, to show that the friendship holds on both sides and not
  // just in the manager's own list.
  const sdk::BackendResult theirs = OtherAwait([&](auto cb) { other->GetFriendList(cb); });
  ASSERT_EQ(theirs.body["rows"].size(), 1u);
  EXPECT_EQ(engine::json::TypedString(theirs.body["rows"][0], "nickname"), Nickname());

  // A fresh download reads the same list; the lobby's friend visit finds the friend there.
  manager->DownloadFriendList(true, true, true);
  Settle();
  ASSERT_EQ(manager->MyFriendList().size(), 1u);
  EXPECT_EQ(manager->MyFriendList()[0].indate, otherAccount);
}

TEST_F(FriendsTwoPlayers, AMessageIsSentReadAndDeleted) {
  BecomeFriends();
  std::optional<MessageResult> sent;
  manager->SendMessageForFriend(otherAccount, "hello friend", [&](MessageResult r) { sent = r; });
  Settle();
  ASSERT_EQ(sent, MessageResult::Success);
  ASSERT_EQ(manager->SendMessageList().size(), 1u);
  EXPECT_EQ(manager->SendMessageList()[0].contents, "hello friend");
  // A sent message keeps its sender fields empty, since the sender is the player; received ones,
  // checked below, carry both.
  EXPECT_EQ(manager->SendMessageList()[0].sender_indate, "");
  EXPECT_EQ(manager->SendMessageList()[0].sender_nickname, "");
  EXPECT_FALSE(manager->SendMessageList()[0].indate.empty());
  const sdk::BackendResult inbox = OtherAwait([&](auto cb) { other->GetReceivedMessageList(cb); });
  ASSERT_EQ(inbox.body["rows"].size(), 1u);
  EXPECT_EQ(engine::json::TypedString(inbox.body["rows"][0], "content"), "hello friend");

  ASSERT_TRUE(OtherAwait([&](auto cb) { other->SendMessage(gameAccount, "hi back", cb); }).isSuccess);
  manager->DownloadMessageList(true, true);
  Settle();
  ASSERT_EQ(manager->ReceiveMessageList().size(), 1u);
  // A copy, because the list changes below when the message is read and deleted while its indate
  // is still needed.
  const BackendMessageInformation received = manager->ReceiveMessageList()[0];
  EXPECT_EQ(received.sender_nickname, kOtherName);
  EXPECT_EQ(received.sender_indate, otherAccount);
  EXPECT_FALSE(received.isRead);

  std::vector<MessageResult> results;
  manager->ReadReceiveMessage(received.indate, [&](MessageResult r) { results.push_back(r); });
  Settle();
  EXPECT_TRUE(manager->ReceiveMessageList()[0].isRead);
  manager->DeleteReceiveMessage(received.indate, [&](MessageResult r) { results.push_back(r); });
  Settle();
  EXPECT_EQ(results, (std::vector<MessageResult>{MessageResult::Success, MessageResult::Success}));
  EXPECT_TRUE(manager->ReceiveMessageList().empty());
  // Downloading again shows that the message is gone from the service too, not merely from the
  // local list.
  manager->DownloadMessageList(true, false);
  Settle();
  EXPECT_TRUE(manager->ReceiveMessageList().empty());
}

// Deletes are sent one by one: the first goes out at once, later ones wait in msg_queue, and each
// answer, good or bad, starts the next.
TEST_F(FriendsTwoPlayers, DeletesGoOneAtATimeAlsoAfterAFailure) {
  BecomeFriends();
  for (const char* text : {"one", "two"})
    ASSERT_TRUE(OtherAwait([&](auto cb) { other->SendMessage(gameAccount, text, cb); }).isSuccess);
  manager->DownloadMessageList(true, false);
  Settle();
  ASSERT_EQ(manager->ReceiveMessageList().size(), 2u);
  const std::string first = manager->ReceiveMessageList()[0].indate;
  const std::string second = manager->ReceiveMessageList()[1].indate;

  // The scripted answer is used up by the first delete, so the second reaches the real service.
  client().Script().Push(sdk::BackendCall::DeleteReceivedMessage, ScriptedOutcome::ErrorStatus("404"));
  std::vector<MessageResult> results;
  manager->DeleteReceiveMessage(first, [&](MessageResult r) { results.push_back(r); });
  manager->DeleteReceiveMessage(second, [&](MessageResult r) { results.push_back(r); });
  EXPECT_TRUE(manager->IsMessageProcessing);
  EXPECT_EQ(manager->msg_queue.size(), 1u);
  EXPECT_EQ(client().PendingCount(), 1u);  // the second has not gone out
  // This step delivers the failure and sends the second delete. The queue is therefore empty while
  // the processing flag stays up until the next step brings the last answer.
  game.StepFixed();
  EXPECT_EQ(results, std::vector<MessageResult>{MessageResult::Fail});
  EXPECT_TRUE(manager->msg_queue.empty());
  EXPECT_TRUE(manager->IsMessageProcessing);
  game.StepFixed();
  EXPECT_EQ(results, (std::vector<MessageResult>{MessageResult::Fail, MessageResult::Success}));
  EXPECT_FALSE(manager->IsMessageProcessing);
  // A message leaves the list only when its delete succeeded, so the refused first one remains.
  ASSERT_EQ(manager->ReceiveMessageList().size(), 1u);
  EXPECT_EQ(manager->ReceiveMessageList()[0].indate, first);
}

// Before a message goes out, the manager reads the friend list to see whether the receiver is
// still a friend. The scripted SendMessage answer serves as a marker: as long as it is pending, no
// message request was made.
TEST_F(FriendsTwoPlayers, ASendToAFormerFriendDropsItAndAFailedReadDropsNoOne) {
  BecomeFriends();
  // The friend list cannot be read: no verdict on the friendship, so no one is dropped.
  client().Script().Push(sdk::BackendCall::FriendList, ScriptedOutcome::NoNetwork());
  client().Script().Push(sdk::BackendCall::SendMessage, ScriptedOutcome::ErrorStatus("500"));
  std::optional<MessageResult> result;
  manager->SendMessageForFriend(otherAccount, "are you there", [&](MessageResult r) { result = r; });
  Settle();
  EXPECT_EQ(result, MessageResult::Fail);
  EXPECT_EQ(manager->MyFriendList().size(), 1u);
  EXPECT_EQ(client().Script().Pending(sdk::BackendCall::SendMessage), 1u);

  // The other side ends the friendship on the service, so the manager still lists the friend until
  // its next read.
  ASSERT_TRUE(OtherAwait([&](auto cb) { other->BreakFriend(gameAccount, cb); }).isSuccess);
  result.reset();
  manager->SendMessageForFriend(otherAccount, "are you there", [&](MessageResult r) { result = r; });
  Settle();
  EXPECT_EQ(result, MessageResult::Fail);
  // This time the read succeeds without the friend in it, so the entry is dropped, unlike after
  // the failed read above.
  EXPECT_TRUE(manager->MyFriendList().empty());
  // No message call was made: the scripted answer still waits.
  EXPECT_EQ(client().Script().Pending(sdk::BackendCall::SendMessage), 1u);
}

TEST_F(FriendsTwoPlayers, ScriptedStatusesMapToOutcomes) {
  const BackendUserInformation target(otherAccount, kOtherName, "", "", "", {});
  struct FriendCase {
    const char* call;
    const char* status;
    FriendResult expected;
  };
  // The same status means different things per call: 412 is Max for a request or an acceptance but
  // a plain Fail for revoking or rejecting, and 409 is Duplicate only for a request.
  for (const FriendCase& c : {FriendCase{sdk::BackendCall::RequestFriend, "412", FriendResult::Max},
                              FriendCase{sdk::BackendCall::RequestFriend, "409", FriendResult::Duplicate},
                              FriendCase{sdk::BackendCall::RequestFriend, "400", FriendResult::Fail},
                              FriendCase{sdk::BackendCall::AcceptFriend, "412", FriendResult::Max},
                              FriendCase{sdk::BackendCall::AcceptFriend, "409", FriendResult::Fail},
                              FriendCase{sdk::BackendCall::RevokeRequest, "412", FriendResult::Fail},
                              FriendCase{sdk::BackendCall::RejectFriend, "412", FriendResult::Fail}}) {
    SCOPED_TRACE(std::string(c.call) + " " + c.status);
    client().Script().Push(c.call, ScriptedOutcome::ErrorStatus(c.status));
    std::optional<FriendResult> result;
    const auto report = [&](FriendResult r) { result = r; };
    // The names are compared as std::string because == on two const char pointers would compare
    // addresses.
    if (c.call == std::string(sdk::BackendCall::RequestFriend)) manager->RequestFriend(target, report);
    if (c.call == std::string(sdk::BackendCall::AcceptFriend)) manager->AcceptFriend(target, report);
    if (c.call == std::string(sdk::BackendCall::RevokeRequest)) manager->RevokeRequestFriend(otherAccount, report);
    if (c.call == std::string(sdk::BackendCall::RejectFriend)) manager->RejectFriend(otherAccount, report);
    Settle();
    EXPECT_EQ(result, c.expected);
    // A refused call must leave the lists as they were, here empty, so nothing is entered before
    // the service agrees.
    EXPECT_TRUE(manager->SendFriendRequestList().empty());
    EXPECT_TRUE(manager->MyFriendList().empty());
  }

  // The message statuses need a real friendship, or the send would stop at the friend list check
  // and never meet the scripted answer.
  BecomeFriends();
  struct MessageCase {
    const char* status;
    MessageResult expected;
  };
  // Here 412 means Overflow and 405 means Max, so the friend mapping above cannot be reused for
  // messages.
  for (const MessageCase& c : {MessageCase{"405", MessageResult::Max}, MessageCase{"412", MessageResult::Overflow},
                               MessageCase{"413", MessageResult::Fail}}) {
    SCOPED_TRACE(c.status);
    client().Script().Push(sdk::BackendCall::SendMessage, ScriptedOutcome::ErrorStatus(c.status));
    std::optional<MessageResult> result;
    manager->SendMessageForFriend(otherAccount, "x", [&](MessageResult r) { result = r; });
    Settle();
    EXPECT_EQ(result, c.expected);
    EXPECT_TRUE(manager->SendMessageList().empty());
  }
}

TEST_F(FriendsTwoPlayers, RowsWithoutANicknameAreSkippedAndAFailedDownloadKeepsTheList) {
  ASSERT_TRUE(OtherAwait([&](auto cb) { other->RequestFriend(gameAccount, cb); }).isSuccess);
  // A second account that never chose a nickname asks too.
  other->CustomSignUp("nameless-device", "nameless-password");
  // The sign-up also switched the other client to the new account, so this second request comes
  // from the nameless one.
  ASSERT_TRUE(OtherAwait([&](auto cb) { other->RequestFriend(gameAccount, cb); }).isSuccess);
  Settle();
  // Two requests wait on the service but one is listed: the row without a nickname is left out.
  ASSERT_EQ(manager->ReceiveFriendRequestList().size(), 1u);
  EXPECT_EQ(manager->ReceiveFriendRequestList()[0].nickname, kOtherName);

  // A refusal, a lost connection and an empty answer all have to leave the earlier list in place
  // instead of clearing it.
  for (auto outcome : {ScriptedOutcome::ErrorStatus("400"), ScriptedOutcome::NoNetwork(), ScriptedOutcome::Empty()}) {
    client().Script().Push(sdk::BackendCall::ReceivedRequests, outcome);
    manager->DownloadFriendList(false, true, false);
    Settle();
    EXPECT_EQ(manager->ReceiveFriendRequestList().size(), 1u);
  }
}

// ---- Ranks ----

class Ranks : public FriendsTwoPlayers {
 protected:
  void SetUp() override {
    FriendsTwoPlayers::SetUp();
    if (HasFatalFailure()) return;
    // A table with another title comes first, so that LoadScore has to look past one that does not
    // match; the test below expects the log line for it.
    ASSERT_TRUE(service().AddRankTable("Other").isSuccess);
    const sdk::BackendResult table = service().AddRankTable("Stage");
    uuid = engine::json::GetString(table.body, "uuid");
    // Ranks 1 to 100, the game's account at 50.
    for (int rank = 1; rank <= 100; ++rank) {
      std::string account = gameAccount;
      if (rank != 50) {
        const sdk::BackendResult signUp = other->CustomSignUp("ranked-" + std::to_string(rank), "pw");
        account = engine::json::GetString(signUp.body, "inDate");
        other->CreateNickname("Ranked" + std::to_string(rank));
      }
      // Scores fall by 10 per rank with no ties: rank 1 has 1000, rank 50 has 510 and rank 100 has
      // 10. This makes every expected rank exact.
      ASSERT_TRUE(service().SetRankScore(uuid, account, (101 - rank) * 10).isSuccess);
    }
  }
  std::string uuid;
};

// LoadScore has two forms: with a gap it fills RankInfo around the player's own rank, and with a
// start and a count it returns the lines it read.
TEST_F(Ranks, GapAndRangeReadsAndTheRate) {
  game.ClearLogs();
  manager->LoadScore("Stage", 50);
  EXPECT_TRUE(game.Logged("BackendManager : load score."));
  EXPECT_TRUE(game.Logged("BackendManager : not found table."));
  EXPECT_TRUE(game.Logged("BackendManager : rank table uuid : " + uuid));
  // A gap of 50 around rank 50 would reach from 0 to 100; ranks start at 1, so 100 lines come
  // back.
  ASSERT_EQ(manager->RankInfo.size(), 100u);
  ASSERT_TRUE(manager->GetMyRankInfo());
  EXPECT_EQ(manager->GetMyRankInfo()->rank, 50);
  EXPECT_EQ(manager->GetMyRankInfo()->score, 510);
  // The rate is the share of loaded lines above the player's own: 49 of 100.
  EXPECT_FLOAT_EQ(manager->GetMyRankRate(), 0.49f);

  // A gap of 2 gives ranks 48 to 52. The size of 5 also shows that the 100 earlier lines were
  // replaced, not added to.
  manager->LoadScore("Stage", 2);
  EXPECT_EQ(manager->RankInfo.size(), 5u);
  EXPECT_EQ(manager->RankInfo.begin()->first, 48);

  // Starts at rank 11 and takes five lines, so the player's own rank plays no part.
  const auto range = manager->LoadScore("Stage", 11, 5);
  ASSERT_TRUE(range);
  ASSERT_EQ(range->size(), 5u);
  EXPECT_EQ(range->begin()->first, 11);
  EXPECT_EQ(range->begin()->second.name, "Ranked11");

  // A 404 adds nothing; the gap form has emptied the lines first.
  client().Script().Push(sdk::BackendCall::MyRank, ScriptedOutcome::ErrorStatus("404"));
  manager->LoadScore("Stage", 50);
  EXPECT_TRUE(manager->RankInfo.empty());
  // Without a line of one's own there is nothing to measure, and the rate is 0.
  EXPECT_EQ(manager->GetMyRankRate(), 0);

  // Near the top the rate is 0.
  ASSERT_TRUE(service().SetRankScore(uuid, gameAccount, 985).isSuccess);
  manager->LoadScore("Stage", 50);
  ASSERT_TRUE(manager->GetMyRankInfo());
  // 985 lies between the 990 of rank 2 and the 980 that was rank 3, so the account moves up to
  // rank 3.
  EXPECT_EQ(manager->GetMyRankInfo()->rank, 3);
  EXPECT_EQ(manager->GetMyRankRate(), 0);

  // The player's line is found by nickname. Renaming only the loaded line, while the account keeps
  // its name, means that it no longer matches.
  manager->SetRenameInRankInfo(Nickname(), "Renamed");
  EXPECT_FALSE(manager->GetMyRankInfo());
  EXPECT_EQ(manager->RankInfo.at(3).name, "Renamed");
}

TEST_F(Ranks, RanksPastAnIntAndReadsWithoutASocialLogin) {
  manager->RankInfo.clear();
  // Larger than a 32-bit integer can hold, so a rank narrowed to int on the way would spoil the
  // lookup or the rate.
  const std::int64_t base = 5'000'000'000;
  for (std::int64_t rank = base; rank < base + 10; ++rank)
    manager->RankInfo.insert_or_assign(rank, RankInformation(rank, 1, rank == base + 5 ? Nickname() : "x"));
  // The player's line is the sixth of ten, with five lines above it, which gives 0.5 however large
  // the ranks are.
  EXPECT_NEAR(manager->GetMyRankRate(), 5.0 / 10.0, 1e-6);
  std::vector<RankInformation> list{RankInformation(7, 1, "a"), RankInformation(8, 2, Nickname())};
  ASSERT_TRUE(manager->GetMyRankInfoForList(list));
  EXPECT_EQ(manager->GetMyRankInfoForList(list)->rank, 8);

  // The flag is static and so outlives this test's manager; it is set back at the end for whatever
  // runs next.
  BackendManager::IsLoggedIn = false;
  EXPECT_FALSE(manager->LoadScore("Stage", 1, 10));
  manager->LoadScore("Stage", 5);
  // The gap form normally empties the lines first, but without a login it returns before that, and
  // the ten lines from above stay.
  EXPECT_EQ(manager->RankInfo.size(), 10u);  // unchanged while not signed in
  BackendManager::IsLoggedIn = true;
}

TEST_F(Ranks, TheGuideOpensOnTheScorePage) {
  BackButtonManager* back = BackButtonManager::Instance();  // left behind by the start-up scene
  ASSERT_NE(back, nullptr);
  PopupAdministrator::CreateRankboardGuide({0, 0, -500});
  auto* guide = game.FindComponent<Popup_LeaderboardGuide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->CurrentOpenIndex, Popup_LeaderboardGuide::ScorePage);
  EXPECT_TRUE(guide->Go_ScoreGuide->activeSelf());
  EXPECT_FALSE(guide->Go_RankGuide->activeSelf());
  // Animation 1 marks the button of the open page and 0 the other, so the two must change together
  // with the pages.
  EXPECT_EQ(guide->Ps_BtnBack_Score->currentAnimation(), 1);
  EXPECT_EQ(guide->Ps_BtnBack_Rank->currentAnimation(), 0);
  EXPECT_EQ(back->Count(), 1);
  // Pressing the button of the page already shown keeps it open; it does not toggle.
  game.Press(guide, "OpenScoreGuide");
  EXPECT_TRUE(guide->Go_ScoreGuide->activeSelf());
  game.Press(guide, "OpenRankGuide");
  EXPECT_FALSE(guide->Go_ScoreGuide->activeSelf());
  EXPECT_TRUE(guide->Go_RankGuide->activeSelf());
  EXPECT_EQ(guide->Ps_BtnBack_Rank->currentAnimation(), 1);
  game.RunFor(0.7);
  game.PressBack();
  game.RunFor(1);
  EXPECT_EQ(game.FindComponent<Popup_LeaderboardGuide>(), nullptr);
  // The guide registered itself with the back button on opening, so closing must take that entry
  // off again, or the next back press would go to a popup that is gone.
  EXPECT_EQ(back->Count(), 0);
}

}  // namespace
