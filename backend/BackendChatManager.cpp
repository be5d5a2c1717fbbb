/*
 * Keeps the player in one chat channel of the backend and turns the client's chat events into
 * listener calls. SetHandlers must run first for events to arrive; Connect then picks a channel
 * and joins it, and FixedUpdate polls the client while IsConnect is set. HandleEvent maps each
 * event to chat lines, changes of the user count or a change of connection. IsConnect is this
 * class's own view and can differ from the client's, which IsChatConnect asks for; Connect brings
 * the two together. Errors thrown by joining, sending, polling or resetting are caught and logged
 * here.
 */
#include "backend/BackendChatManager.h"

#include <exception>

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/text/Format.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/ChatEvent.h"
#include "shell/Localization.h"

engine::Ref<BackendChatManager> BackendChatManager::cache_;

BackendChatManager* BackendChatManager::Instance() { return engine::CachedInstance(cache_); }

sdk::BackendClient* BackendChatManager::Client() const { return BackendConnection::Client(); }

std::string BackendChatManager::OwnNickname() const {
  const sdk::BackendClient* client = Client();
  return client ? client->GetNickname() : std::string();
}

std::string BackendChatManager::GroupNameFor(engine::SystemLanguage language) {
  switch (language) {
    case engine::SystemLanguage::Korean: return "KOREAN";
    case engine::SystemLanguage::ChineseSimplified:
    case engine::SystemLanguage::ChineseTraditional: return "CHINESE";
    default: return "ENGLISH";
  }
}

// The test channel overrides the language; otherwise the device's language picks the group, with
// English for all but Korean and Chinese.
std::string BackendChatManager::GroupName() const {
  if (IsTestChannel) return "TEST";
  return GroupNameFor(engine::Application::systemLanguage);
}

// Asks the client itself rather than reading IsConnect. No client and a thrown error both count as
// not connected.
bool BackendChatManager::IsChatConnect() {
  sdk::BackendClient* client = Client();
  if (!client) return false;
  try {
    return client->IsChatConnected();
  } catch (const std::exception& error) {
    DebugLog(std::string("IsChatConnect : ") + error.what());
    return false;
  }
}

std::string BackendChatManager::GetCurrentTime() {
  const engine::DateTime now = BackendManager::DateTimeNow();
  return engine::Format("{0:D2}:{1:D2}", now.Hour(), now.Minute());
}

void BackendChatManager::DebugLog(std::string_view msg) const {
  if (IsShowLog) engine::Log::Info(msg);
}

std::string BackendChatManager::ReportText(const sdk::ChatErrorInfo& report) {
  if (report.success) return "Success";
  return engine::Format("{0} / {1} / {2}", report.category, report.detail, report.reason);
}

void BackendChatManager::SetHandlers() {
  sdk::BackendClient* client = Client();
  if (!client) return;
  client->SetFilterReplacementChar('*');
  client->SetTimeoutMessage("Time out.");
  client->SetRepeatedChatBlockMessage("Forwarding messages too fast.");
  // The handler holds a Ref instead of a bare this and checks it on each event, so an event that
  // finds no manager is dropped.
  engine::Ref<BackendChatManager> self(this);
  client->SetChatHandler([self](const sdk::ChatEvent& event) {
    if (BackendChatManager* manager = self.get()) manager->HandleEvent(event);
  });
  // Starts the first ban window, which ShowBanNotice measures from.
  banClock_ = engine::DeviceClock::Now();
}

// Does nothing while IsConnect is set, so whoever wants a new join must clear the flag first. Each
// early return leaves it false, and a later call starts from the top.
void BackendChatManager::Connect() {
  if (!BackendManager::IsLoggedIn || IsConnect) return;
  sdk::BackendClient* client = Client();
  if (!client) return;
  // The client is still joined although the flag was cleared: the flag is set again and listeners
  // are told, without a second join.
  if (IsChatConnect()) {
    IsConnect = true;
    OnConnectListener.Invoke(GroupName());
    return;
  }
  if (!client->IsChatAvailable()) {
    DebugLog("서버에서 채팅이 활성화 되지 않았습니다.");
    return;
  }
  const std::string group = GroupName();
  const sdk::BackendResult list = client->GetGroupChannelList(group);
  if (!list.isSuccess) {
    DebugLog("채팅 채널 목록을 불러오지 못했습니다 : " + list.ToString());
    return;
  }
  const engine::Json& rows = engine::json::Get(list.body, "rows");
  bool found = false;
  if (rows.is_array()) {
    for (const engine::Json& row : rows) {
      // The capacity is also the fallback, so a row without a user count is taken as full and
      // passed over. The first row with room wins.
      if (engine::json::ToInt(engine::json::Get(row, "joinedUserCount"), ChannelCapacity) >= ChannelCapacity) continue;
      serverAddress = engine::json::GetString(row, "serverAddress");
      alias = engine::json::GetString(row, "alias");
      inDate = engine::json::GetString(row, "inDate");
      serverPort = static_cast<std::uint16_t>(engine::json::ToInt(engine::json::Get(row, "serverPort"), JoinPort));
      found = true;
      break;
    }
  }
  // With every channel full the last chosen one is tried again; before any was chosen there is none.
  if (!found && inDate.empty()) {
    DebugLog("입장할 수 있는 채팅 채널이 없습니다.");
    return;
  }

  sdk::ChatErrorInfo report;
  try {
    report = client->JoinChannel(channelType, serverAddress, JoinPort, group, inDate);
  } catch (const std::exception& error) {
    // A raised join leaves the client unjoined, so the next Connect tries again.
    DebugLog(std::string("join failed : ") + error.what());
    ResetConnect();
    return;
  }
  DebugLog(ReportText(report));
  // A refused join, unlike a raised one, does not reset the client; IsConnect simply stays false.
  if (!report.success) return;
  // Set before the listeners run, so one that calls Connect again returns at once.
  IsConnect = true;
  client->SetFilterUse(true);
  OnConnectListener.Invoke(group);
  DebugLog(engine::Format("address  : {0} / groupName : {1} / inDate : {2} / alias : {3}", serverAddress, group,
                          inDate, alias));
}

// A message the server refuses is logged and the connection stays; an exception is treated as a
// lost connection.
void BackendChatManager::Send(const std::string& msg) {
  sdk::BackendClient* client = Client();
  if (!client) return;
  try {
    const sdk::BackendResult result = client->ChatToChannel(msg);
    if (!result.isSuccess) DebugLog(result.ToString());
  } catch (const std::exception& error) {
    // The connection is gone: the join ends, and an open screen joins again.
    DebugLog(std::string("send failed : ") + error.what());
    // The reset comes before the listeners, because one that calls Connect at once would be turned
    // away while IsConnect is still set.
    ResetConnect();
    OnDisconnectListener.Invoke();
  }
}

// Leaves IsConnect as it is; the flag is cleared when the client reports the player's own Leave
// event.
void BackendChatManager::Disconnect() {
  sdk::BackendClient* client = Client();
  if (client && IsChatConnect()) client->LeaveChannel();
}

void BackendChatManager::ResetConnect() {
  // Cleared before the client is asked, so the manager counts as disconnected even when the
  // client's reset throws.
  IsConnect = false;
  if (sdk::BackendClient* client = Client()) {
    try {
      client->ResetConnection();
    } catch (const std::exception& error) {
      DebugLog(std::string("reset failed : ") + error.what());
    }
  }
}

void BackendChatManager::BlockUser(const std::string& nickName) {
  if (sdk::BackendClient* client = Client()) client->BlockUser(nickName);
}

void BackendChatManager::UnBlockUser(const std::string& nickName) {
  sdk::BackendClient* client = Client();
  if (!client) return;
  if (client->UnblockUser(nickName).isSuccess)
    DebugLog("해제에 성공했습니다");
  else
    DebugLog("해당 유저는 차단 목록에 존재하지 않습니다");
}

// A failed poll is only logged and leaves IsConnect set, so the next fixed step polls again.
void BackendChatManager::FixedUpdate() {
  if (!IsConnect) return;
  sdk::BackendClient* client = Client();
  if (!client) return;
  try {
    client->ChatPoll();
  } catch (const std::exception& error) {
    DebugLog(std::string("chat poll failed : ") + error.what());
  }
}

void BackendChatManager::OnApplicationQuit() { Disconnect(); }

// The second argument tells listeners how to read the number: false for a change to add, true for
// a new total, as MemberList sends it.
void BackendChatManager::CountChange(int adder) { OnChatUserCountListener.Invoke(adder, false); }

void BackendChatManager::SendSystemLine(const std::string& text) {
  OnChatListener.Invoke(ChatText(ChatTextTarget::System, text, "", ""));
}

// Shows the seconds left in a window that starts at banClock_. If the window were 60 seconds, a
// notice 20 seconds in would say 40, and one 61 seconds in would start a new window and say 60.
// Notices inside a window do not extend it.
void BackendChatManager::ShowBanNotice() {
  const engine::DateTime now = engine::DeviceClock::Now();
  double elapsed = (now - banClock_).TotalSeconds();
  if (elapsed > BanWindowSeconds) {
    banClock_ = now;
    elapsed = 0;
  }
  const int seconds = static_cast<int>(engine::RoundSecondsHalfEven(BanWindowSeconds - elapsed));
  SendSystemLine(engine::Format(Localization::Get("UI_BannedChat"), seconds));
  DebugLog("메시지를 너무 많이 입력하였습니다. 일정 시간 후에 다시 시도해 주세요");
}

void BackendChatManager::HandleEvent(const sdk::ChatEvent& event) {
  using Type = sdk::ChatEventType;
  const bool own = !event.member.isRemote;
  const std::string& reason = event.error.reason;
  // DebugLog checks this flag too; testing it here saves formatting the text for every event when
  // logging is off.
  if (IsShowLog)
    DebugLog(engine::Format("chat event {0} : {1} / {2}", sdk::ChatEventTypeName(event.type), event.member.nickname,
                            ReportText(event.error)));
  switch (event.type) {
    case Type::Join:
      if (event.error.success) {
        CountChange(1);
      } else if (reason == "Reconnect Success") {
        OnConnectListener.Invoke(GroupName());
        CountChange(1);
      }
      break;
    case Type::Leave:
      if (event.error.success) {
        // The player's own leave ends the connection: the flag falls before listeners run, so they
        // may call Connect.
        if (own) {
          IsConnect = false;
          OnDisconnectListener.Invoke();
          CountChange(-1);
        } else {
          // A remote member with the player's own nickname does not lower the count, in line with
          // MemberList, which leaves that name out.
          CountChange(event.member.nickname == OwnNickname() ? 0 : -1);
        }
      } else if (own) {
        // Connect returns at once while the flag is set, so it is cleared first. If the client is
        // still in the channel, Connect just restores the flag; otherwise it joins anew.
        IsConnect = false;
        Connect();
      }
      break;
    case Type::MemberList:
      if (event.error.success) {
        const std::string self = OwnNickname();
        int count = 0;
        for (const sdk::ChatMember& member : event.members)
          if (member.nickname != self) ++count;
        OnChatUserCountListener.Invoke(count, true);
      }
      break;
    case Type::RecentChatLogs: {
      const std::string self = OwnNickname();
      // Taken once for the whole batch: the lines carry the time they arrived here, not the time
      // they were written.
      const std::string time = GetCurrentTime();
      std::vector<ChatText> lines;
      lines.reserve(event.logs.size());
      for (const sdk::ChatLogEntry& entry : event.logs)
        lines.emplace_back(entry.nickname == self ? ChatTextTarget::Me : ChatTextTarget::Other, entry.message,
                           entry.nickname, time);
      OnRecentChatListener.Invoke(lines);
      break;
    }
    case Type::MemberOnline:
      if (event.error.success) {
        if (!own) CountChange(1);
      } else if (reason == "Session Reconnect") {
        CountChange(1);
      }
      break;
    case Type::MemberOffline:
      // Going offline, unlike leaving, keeps IsConnect set, so polling goes on and can still bring
      // in the reconnect events.
      if (own) SendSystemLine(Localization::Get("UI_ReconnectMsg"));
      CountChange(-1);
      break;
    case Type::Chat:
      if (event.error.success) {
        OnChatListener.Invoke(own ? ChatText(ChatTextTarget::Me, event.message, OwnNickname(), GetCurrentTime())
                                  : ChatText(ChatTextTarget::Other, event.message, event.member.nickname,
                                             GetCurrentTime()));
      } else if (event.error.category == sdk::ChatErrorInfo::BannedChat &&
                 event.error.detail == sdk::ChatErrorInfo::BannedChat) {
        // Reached when both category and detail say BannedChat; other failed messages add no line
        // to the chat.
        ShowBanNotice();
      }
      break;
    case Type::OperatorBroadcast:
      if (event.error.success) OnChatListener.Invoke(ChatText(ChatTextTarget::Master, engine::Format("MASTER: {0}", event.message), "", ""));
      break;
    case Type::Notification:
      OnChatListener.Invoke(
          ChatText(ChatTextTarget::Master, engine::Format("{0}\n{1}", event.subject, event.message), "", ""));
      break;
    case Type::Error: break;
    default: DebugLog("unknown chat event skipped"); break;
  }
}
