// The chat client's rules on their own: the group by the device's language, which channel a join
// picks, the flood notice's countdown, and events it does not know.
#include <gtest/gtest.h>

#include "backend/BackendChatManager.h"
#include "engine/DeviceClock.h"
#include "sdk/backend/BackendCall.h"
#include "shell/Localization.h"
#include "tests/backend/TwoPlayersFixture.h"

namespace {

using sdk::ChatEvent;
using sdk::ChatEventType;
using engine::SystemLanguage;

TEST(ChatGroup, FollowsTheDeviceLanguageNotTheGameSetting) {
  struct Case {
    SystemLanguage language;
    const char* group;
  };
  // Only the Simplified and Traditional values lead to CHINESE; the plain Chinese value falls to
  // ENGLISH, as does a language without a group of its own, such as French.
  for (const Case& c : {Case{SystemLanguage::Korean, "KOREAN"}, Case{SystemLanguage::ChineseSimplified, "CHINESE"},
                        Case{SystemLanguage::ChineseTraditional, "CHINESE"}, Case{SystemLanguage::Chinese, "ENGLISH"},
                        Case{SystemLanguage::English, "ENGLISH"}, Case{SystemLanguage::French, "ENGLISH"}})
    EXPECT_EQ(BackendChatManager::GroupNameFor(c.language), c.group) << static_cast<int>(c.language);
}

// Records every chat line and connect notice the manager sends, so cases can check both what was
// sent and how often.
class ChatClient : public test::TwoPlayers {
 protected:
  void SetUp() override {
    TwoPlayers::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // code below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    manager = BackendChatManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Listeners are added before any case connects, so even the first notice is caught.
    manager->OnChatListener.Add([this](const ChatText& line) { lines.push_back(line); });
    manager->OnConnectListener.Add([this](const std::string& group) { connects.push_back(group); });
  }

  BackendChatManager* manager = nullptr;
  std::vector<ChatText> lines;
  std::vector<std::string> connects;
};

TEST_F(ChatClient, ADeviceInTraditionalChineseJoinsTheChineseGroup) {
  engine::Application::systemLanguage = SystemLanguage::ChineseTraditional;
  manager->Connect();
  ASSERT_TRUE(manager->IsConnect);
  // The notice carries the group name, while the alias names the channel joined within it.
  EXPECT_EQ(connects, std::vector<std::string>{"CHINESE"});
  EXPECT_EQ(manager->alias, "CHINESE-1");
  // The test switch overrides the language: the group changes to TEST although the device is still
  // in Traditional Chinese.
  manager->IsTestChannel = true;
  EXPECT_EQ(manager->GroupName(), "TEST");
}

TEST_F(ChatClient, JoinsTheFirstChannelWithRoom) {
  struct Case {
    int firstUsers;
    bool secondChannel;
    const char* joined;  // nullptr: no join at all
  };
  // The limit lies between 189 and 190 users: at 190 a channel counts as full and the next one is
  // tried. The third case fills the second channel, which the cases before it created, so the
  // order of the cases matters.
  for (const Case& c : {Case{189, true, "ENGLISH-1"}, Case{190, true, "ENGLISH-2"}, Case{190, false, nullptr}}) {
    SCOPED_TRACE(c.firstUsers);
    // No step runs in this loop, so the leave event never resets the manager and its state is
    // cleared by hand. A leftover inDate and alias would count as a channel already chosen, which
    // is joined again even when full.
    manager->IsConnect = false;
    manager->inDate.clear();
    manager->alias.clear();
    ASSERT_TRUE(service().SetChatChannelUsers("ENGLISH-1", c.firstUsers).isSuccess);
    if (c.secondChannel)
      service().AddChatChannel("ENGLISH", "ENGLISH-2", "127.0.0.1", 50000, 0);
    else
      ASSERT_TRUE(service().SetChatChannelUsers("ENGLISH-2", 500).isSuccess);
    client().LeaveChannel();
    connects.clear();
    manager->Connect();
    if (!c.joined) {
      EXPECT_FALSE(manager->IsConnect);
      EXPECT_TRUE(connects.empty());
      EXPECT_TRUE(manager->inDate.empty());
      continue;
    }
    EXPECT_TRUE(manager->IsConnect);
    EXPECT_EQ(manager->alias, c.joined);
    EXPECT_EQ(connects.size(), 1u);
  }
  // Once a channel was chosen, a full group joins it again.
  manager->IsConnect = false;
  // ENGLISH-2 still has 500 users from the last case, so emptying ENGLISH-1 makes it the only
  // possible choice.
  service().SetChatChannelUsers("ENGLISH-1", 0);
  manager->Connect();
  ASSERT_TRUE(manager->IsConnect);
  // Now both channels are over the limit, and inDate and alias are left in place on purpose: only
  // the remembered choice can explain the join that follows.
  ASSERT_TRUE(service().SetChatChannelUsers("ENGLISH-1", 900).isSuccess);
  client().LeaveChannel();
  manager->IsConnect = false;
  manager->Connect();
  EXPECT_TRUE(manager->IsConnect);
  EXPECT_EQ(manager->alias, "ENGLISH-1");
}

TEST_F(ChatClient, AFailedJoinReportSendsNoConnectNotice) {
  // The scripted error is used up by one join, so the second Connect gets the ordinary answer and
  // sends the only notice.
  client().Script().Push(sdk::BackendCall::ChatJoin, sdk::ScriptedOutcome::ErrorStatus("412"));
  manager->Connect();
  EXPECT_FALSE(manager->IsConnect);
  EXPECT_TRUE(connects.empty());
  manager->Connect();
  EXPECT_TRUE(manager->IsConnect);
  EXPECT_EQ(connects.size(), 1u);
}

TEST_F(ChatClient, TheFloodNoticeCountsDownAnElevenSecondWindow) {
  manager->Connect();
  ChatEvent banned;
  banned.type = ChatEventType::Chat;
  banned.member = {Nickname(), false};
  banned.error = sdk::ChatErrorInfo::Failure(12, 12, "Forwarding messages too fast.");
  struct Step {
    double advance;  // device seconds since the step before
    const char* shown;
  };
  // The window started with the handlers; the first notice 20 s later starts a new one.
  for (const Step& step : {Step{20, "11"}, Step{4, "7"}, Step{0.5, "6"}, Step{7.5, "11"}, Step{5.5, "6"}}) {
    engine::DeviceClock::Advance(step.advance);
    // Emptied for each step, so the size check proves that one event gives exactly one line.
    lines.clear();
    manager->HandleEvent(banned);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].target, ChatTextTarget::System);
    EXPECT_EQ(lines[0].msg, "You are sending messages too fast. Please wait " + std::string(step.shown) + " seconds.");
  }
  EXPECT_TRUE(game.Logged("메시지를 너무 많이 입력하였습니다. 일정 시간 후에 다시 시도해 주세요"));
  // With the switch off the client writes nothing.
  manager->IsShowLog = false;
  // Earlier notices already logged this text, so the log has to be emptied before its absence
  // means anything.
  game.ClearLogs();
  manager->HandleEvent(banned);
  EXPECT_FALSE(game.Logged("메시지를"));
  EXPECT_FALSE(game.Logged("chat event"));
}

TEST_F(ChatClient, OperatorLinesUnknownAndMalformedEvents) {
  manager->Connect();
  lines.clear();
  ChatEvent broadcast;
  broadcast.type = ChatEventType::OperatorBroadcast;
  broadcast.message = "Maintenance at noon";
  ChatEvent notice;
  notice.type = ChatEventType::Notification;
  notice.subject = "Event";
  notice.message = "Double gold";
  ChatEvent unknown;
  // A number outside the known event types; it must be logged and skipped without stopping the
  // events behind it.
  unknown.type = static_cast<ChatEventType>(42);
  ChatEvent emptyLogs;
  emptyLogs.type = ChatEventType::RecentChatLogs;
  // Four events go in and two lines come out: the unknown type and the log event without entries
  // add none. A broadcast gets the MASTER prefix, while a notification puts its subject on a line
  // above the message.
  for (const ChatEvent& event : {broadcast, notice, unknown, emptyLogs}) client().ScriptChatEvent(event);
  game.StepFixed();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].target, ChatTextTarget::Master);
  EXPECT_EQ(lines[0].msg, "MASTER: Maintenance at noon");
  EXPECT_EQ(lines[1].msg, "Event\nDouble gold");
  EXPECT_TRUE(game.Logged("unknown chat event skipped"));
}

TEST_F(ChatClient, TheOwnLeaveEndsTheJoinAndQuittingLeaves) {
  int disconnects = 0;
  manager->OnDisconnectListener.Add([&] { ++disconnects; });
  manager->Connect();
  client().LeaveChannel();
  // The manager learns of its own leave through an event, which arrives only in a fixed step;
  // before that it still counts as connected.
  game.StepFixed();
  EXPECT_FALSE(manager->IsConnect);
  EXPECT_EQ(disconnects, 1);
  manager->Connect();
  ASSERT_TRUE(manager->IsChatConnect());
  // Quitting cannot wait for another step, so the connection has to be gone as soon as this call
  // returns.
  manager->OnApplicationQuit();
  EXPECT_FALSE(manager->IsChatConnect());
}

}  // namespace
