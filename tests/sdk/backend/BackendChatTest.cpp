// Language-group chat: channels, joins, lines between players, blocks, filter, flood rule, operator notices.
#include <gtest/gtest.h>

#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;

// Each player gets a vector of its own, filled by the chat handler set in SetUp. The handlers do
// their work when ChatPoll runs, so a test acts through a and b, then calls Take to poll one
// player and read what arrived since the last poll.
class BackendChat : public ::testing::Test {
 protected:
  BackendTestWorld world;
  // The players are built from world, so world must stay declared above them. Members are
  // destroyed in reverse order, which also means the players go before the world they were signed
  // in to.
  Player a = world.Signed("device-a", "Alpha");
  Player b = world.Signed("device-b", "Beta");
  std::vector<ChatEvent> eventsA, eventsB;

  void SetUp() override {
    a->SetChatHandler([this](const ChatEvent& e) { eventsA.push_back(e); });
    b->SetChatHandler([this](const ChatEvent& e) { eventsB.push_back(e); });
  }

  // Reads the inDate of the first row in the group's list. That value is the channel id
  // JoinChannel expects as its last argument.
  std::string FirstChannel(Player& p, const std::string& group = "ENGLISH") {
    const BackendResult list = p->GetGroupChannelList(group);
    return json::GetString(list.body["rows"][0], "inDate");
  }
  // Returns the direct answer to the join request. The events that follow from it (own join,
  // member list, recent lines) wait for the next ChatPoll.
  ChatErrorInfo Join(Player& p, const std::string& group = "ENGLISH") {
    return p->JoinChannel(0, "127.0.0.1", 50000, group, FirstChannel(p, group));
  }
  // Clears before polling, so events from an earlier poll do not mix in, while events still queued
  // do. The vector must belong to the same player. The result is a copy, so a later Take leaves it
  // unchanged.
  static std::vector<ChatEvent> Take(Player& p, std::vector<ChatEvent>& events) {
    events.clear();
    p->ChatPoll();
    return events;
  }
  // Reduces events to "nickname: message" text. Joins, notices and failed chat events are left
  // out, so an empty result means no line got through, not that no event came.
  static std::vector<std::string> Lines(const std::vector<ChatEvent>& events) {
    std::vector<std::string> lines;
    for (const auto& e : events)
      if (e.type == ChatEventType::Chat && e.error.success) lines.push_back(e.member.nickname + ": " + e.message);
    return lines;
  }
};

TEST_F(BackendChat, ChannelListPerGroupInStrings) {
  for (const char* group : {"KOREAN", "CHINESE", "ENGLISH", "TEST"}) {
    const BackendResult list = a->GetGroupChannelList(group);
    ASSERT_TRUE(list.isSuccess) << group;
    ASSERT_EQ(list.body["rows"].size(), 1u);
    const Json& row = list.body["rows"][0];
    // Counts and ports are sent as text too, so the game has to parse them. The comparisons below
    // are against "0" and "50000", not numbers.
    for (const char* field : {"joinedUserCount", "serverAddress", "alias", "inDate", "serverPort"})
      EXPECT_TRUE(row[field].is_string()) << field;
    EXPECT_EQ(row["joinedUserCount"], "0");
    EXPECT_EQ(row["serverPort"], "50000");
  }
  // An unknown group is an error, not an empty list.
  EXPECT_EQ(a->GetGroupChannelList("FRENCH").statusCode, "400");
  Join(a);
  EXPECT_EQ(a->GetGroupChannelList("ENGLISH").body["rows"][0]["joinedUserCount"], "1");

  // A full channel as the game sees it: users on other servers count too.
  ASSERT_TRUE(world.service.AddChatChannel("KOREAN", "KOREAN-2", "127.0.0.1", 50000, 190).isSuccess);
  // The added channel is the second row. Nobody joined it here, so the 190 comes entirely from the
  // last argument of AddChatChannel.
  EXPECT_EQ(a->GetGroupChannelList("KOREAN").body["rows"][1]["joinedUserCount"], "190");
}

TEST_F(BackendChat, JoinSeesMembersAndRecentLinesOthersSeeTheJoin) {
  ASSERT_TRUE(Join(a).success);
  EXPECT_TRUE(a->IsChatConnected());
  EXPECT_FALSE(b->IsChatConnected());
  ASSERT_TRUE(a->ChatToChannel("first line").isSuccess);
  // Throws away a's own join events and the echo of its line, so that the next Take of a holds
  // just what Beta causes.
  Take(a, eventsA);

  ASSERT_TRUE(Join(b).success);
  const auto joined = Take(b, eventsB);
  // The joiner gets three events in a fixed order: its own join, the member list, then recent
  // lines. The size is asserted first because the checks below index into the vector.
  ASSERT_EQ(joined.size(), 3u);
  EXPECT_EQ(joined[0].type, ChatEventType::Join);
  EXPECT_FALSE(joined[0].member.isRemote);
  EXPECT_EQ(joined[1].type, ChatEventType::MemberList);
  // The list counts the joiner as well: Alpha was there and Beta has just come in.
  EXPECT_EQ(joined[1].members.size(), 2u);
  EXPECT_EQ(joined[2].type, ChatEventType::RecentChatLogs);
  ASSERT_EQ(joined[2].logs.size(), 1u);
  EXPECT_EQ(joined[2].logs[0].nickname, "Alpha");
  EXPECT_EQ(joined[2].logs[0].message, "first line");

  const auto seen = Take(a, eventsA);
  // A member already in the channel gets one Join event, without a new member list or logs.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, ChatEventType::Join);
  EXPECT_EQ(seen[0].member.nickname, "Beta");
  EXPECT_TRUE(seen[0].member.isRemote);

  ASSERT_TRUE(b->LeaveChannel().isSuccess);
  // The player who left still receives its own Leave event at the next poll, although it is no
  // longer in the channel.
  const auto left = Take(b, eventsB);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].type, ChatEventType::Leave);
  EXPECT_FALSE(left[0].member.isRemote);
  EXPECT_EQ(Take(a, eventsA)[0].type, ChatEventType::Leave);
  // Leaving without being in a channel is refused.
  EXPECT_FALSE(b->LeaveChannel().isSuccess);
}

TEST_F(BackendChat, RecentLogsComeNewestFirst) {
  Join(a);
  // Three lines in a row stay below the flood rule, which in the filter test lets five pass and
  // stops the sixth.
  for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(a->ChatToChannel(text).isSuccess);
  Join(b);
  const auto joined = Take(b, eventsB);
  ASSERT_EQ(joined.size(), 3u);
  ASSERT_EQ(joined[2].logs.size(), 3u);
  EXPECT_EQ(joined[2].logs[0].message, "three");
  EXPECT_EQ(joined[2].logs[2].message, "one");
}

TEST_F(BackendChat, AConnectionThatStopsPollingKeepsOnlyTheNewestEvents) {
  Join(a);
  Join(b);
  // Empties a's queue of join events, so that notices alone count towards the limit.
  Take(a, eventsA);
  const std::size_t limit = BackendChatHub::MaxQueuedEvents;
  // Operator broadcasts pass the flood rule, so one sender can outrun a silent member.
  for (std::size_t i = 0; i < limit + 5; ++i) world.service.ChatBroadcast("ENGLISH", "notice " + std::to_string(i));
  const auto events = Take(a, eventsA);
  // The oldest events are the ones dropped. With a limit of 10, for example, notices 0 to 14 would
  // be sent and 5 to 14 kept: the front is "notice 5" and the back is number limit + 4.
  ASSERT_EQ(events.size(), limit);
  EXPECT_EQ(events.front().message, "notice 5");
  EXPECT_EQ(events.back().message, "notice " + std::to_string(limit + 4));
}

TEST_F(BackendChat, LinesReachOthersWithTheSendersNicknameUnlessBlocked) {
  Join(a);
  Join(b);
  Take(a, eventsA);
  Take(b, eventsB);
  // Holds rich-text markup and an SQL fragment, to prove that neither is stripped, escaped or run
  // on the way to the other player.
  const std::string raw = "<color=red>hi</color> '; DROP TABLE chat_lines; --";
  ASSERT_TRUE(a->ChatToChannel(raw).isSuccess);
  const auto atB = Take(b, eventsB);
  ASSERT_EQ(atB.size(), 1u);
  EXPECT_EQ(atB[0].member.nickname, "Alpha");
  EXPECT_TRUE(atB[0].member.isRemote);
  EXPECT_EQ(atB[0].message, raw);  // stored and delivered as given
  const auto atA = Take(a, eventsA);
  ASSERT_EQ(atA.size(), 1u);
  EXPECT_FALSE(atA[0].member.isRemote);  // the player's own line comes back

  ASSERT_TRUE(b->BlockUser("Alpha").isSuccess);
  // The block works on b's side by nickname. The line is lost for b, not held back: after the
  // unblock, b's next poll returns just "welcome back".
  a->ChatToChannel("blocked line");
  EXPECT_TRUE(Lines(Take(b, eventsB)).empty());
  EXPECT_TRUE(b->UnblockUser("Alpha").isSuccess);
  EXPECT_EQ(b->UnblockUser("Alpha").statusCode, "404");  // not in the list
  a->ChatToChannel("welcome back");
  EXPECT_EQ(Lines(Take(b, eventsB)), std::vector<std::string>{"Alpha: welcome back"});
}

TEST_F(BackendChat, FilterFloodRuleAndBadLines) {
  // The word list belongs to the service, while the replacement character, the flood text and the
  // filter switch are set per player.
  world.service.SetChatFilterWords({"darn"});
  b->SetFilterReplacementChar('*');
  b->SetRepeatedChatBlockMessage("Forwarding messages too fast.");
  Join(a);
  Join(b);
  b->SetFilterUse(true);
  Take(a, eventsA);
  Take(b, eventsB);

  a->ChatToChannel("oh darn it");
  // Filtering depends on the reader: "darn" has four letters and becomes four stars for b, while a
  // reads the same line unchanged.
  EXPECT_EQ(Lines(Take(b, eventsB)), std::vector<std::string>{"Alpha: oh **** it"});
  EXPECT_EQ(Lines(Take(a, eventsA)), std::vector<std::string>{"Alpha: oh darn it"});  // a's filter is off

  for (int i = 0; i < 5; ++i) b->ChatToChannel("line " + std::to_string(i));
  b->ChatToChannel("one too many");
  const auto flood = Take(b, eventsB);
  // Five echoes of b's own lines plus one failed event for the sixth. The refusal comes as a chat
  // event with b's configured text as its reason.
  ASSERT_EQ(flood.size(), 6u);
  EXPECT_FALSE(flood.back().error.success);
  EXPECT_EQ(flood.back().error.category, ChatErrorInfo::BannedChat);
  EXPECT_EQ(flood.back().error.detail, ChatErrorInfo::BannedChat);
  EXPECT_EQ(flood.back().error.reason, "Forwarding messages too fast.");
  // The refused sixth line did not reach a.
  EXPECT_EQ(Lines(Take(a, eventsA)).size(), 5u);
  // Moves the service clock instead of sleeping. Ten seconds later b may write again.
  world.service.Clock().Advance(10000);
  b->ChatToChannel("calm again");
  EXPECT_EQ(Lines(Take(a, eventsA)), std::vector<std::string>{"Beta: calm again"});
  // Removes the echo of "calm again", otherwise the last check of this test would find a line.
  Take(b, eventsB);

  EXPECT_EQ(a->ChatToChannel("").statusCode, "400");
  EXPECT_EQ(a->ChatToChannel(std::string(201, 'x')).statusCode, "413");
  // The byte 0xFF cannot occur in valid UTF-8, so the line is refused as malformed.
  EXPECT_EQ(a->ChatToChannel("\xff").statusCode, "400");
  EXPECT_TRUE(Lines(Take(b, eventsB)).empty());
}

TEST_F(BackendChat, OperatorNoticesResetAndSwitchingChatOff) {
  Join(a);
  // Puts b in another group, so that a message for one group can be told from a message for
  // everyone.
  Join(b, "KOREAN");
  Take(a, eventsA);
  Take(b, eventsB);
  world.service.ChatBroadcast("ENGLISH", "maintenance at noon");
  // Names no group and reaches both players: it is a's second event and b's only one.
  world.service.ChatNotify("Event", "double gold");
  const auto atA = Take(a, eventsA);
  ASSERT_EQ(atA.size(), 2u);
  EXPECT_EQ(atA[0].type, ChatEventType::OperatorBroadcast);
  EXPECT_EQ(atA[0].message, "maintenance at noon");
  EXPECT_EQ(atA[1].type, ChatEventType::Notification);
  EXPECT_EQ(atA[1].subject, "Event");
  EXPECT_EQ(Take(b, eventsB).size(), 1u);  // the broadcast went to the English group only

  a->ResetConnection();
  // The connection is gone at once, without a poll in between.
  EXPECT_FALSE(a->IsChatConnected());

  EXPECT_TRUE(a->IsChatAvailable());
  // The switch takes effect for players already signed in, and a new join is refused as well.
  world.service.SetChatEnabled(false);
  EXPECT_FALSE(a->IsChatAvailable());
  EXPECT_FALSE(Join(a).success);
}

TEST_F(BackendChat, ScriptedEventsArriveInTheNextChatPoll) {
  ChatEvent reconnect;
  reconnect.type = ChatEventType::Join;
  // The event carries a failure whose reason reads like a success, so the test checks that the
  // text is passed on untouched.
  reconnect.error = ChatErrorInfo::Failure(1, 2, "Reconnect Success");
  a->ScriptChatEvent(reconnect);
  // Neither player has joined a channel here. A scripted event is delivered anyway, and just once,
  // as the empty second poll shows.
  const auto events = Take(a, eventsA);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].error.reason, "Reconnect Success");
  EXPECT_TRUE(Take(a, eventsA).empty());
}

TEST_F(BackendChat, JoinNeedsANicknameAndAKnownChannel) {
  Player nameless = world.Signed("device-n");
  // The category of a refused join holds the status as a number: 412 for the missing nickname, 404
  // for the channels below.
  EXPECT_EQ(Join(nameless).category, 412);
  EXPECT_EQ(a->JoinChannel(0, "127.0.0.1", 50000, "ENGLISH", "no-such-channel").category, 404);
  // The id exists, but in the English group. Group and id must match, and a mismatch is answered
  // like an unknown channel.
  EXPECT_EQ(a->JoinChannel(0, "127.0.0.1", 50000, "KOREAN", FirstChannel(a, "ENGLISH")).category, 404);
}

}  // namespace
}  // namespace sdk::testing
