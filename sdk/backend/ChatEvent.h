#pragma once
// What the chat poll delivers. `member.isRemote` is false for the player's own connection.
#include <string>
#include <vector>

#include "engine/Json.h"

namespace sdk {

enum class ChatEventType {
  Join,
  Leave,
  MemberList,
  RecentChatLogs,
  MemberOnline,
  MemberOffline,
  Chat,
  OperatorBroadcast,
  Notification,
  Error
};

struct ChatMember {
  std::string nickname;
  bool isRemote = true;
};

// The error report of an event or a call: success, or a category, a detail code and a reason.
struct ChatErrorInfo {
  static constexpr int BannedChat = 12;  // category and detail of a line refused for flooding

  bool success = true;
  int category = 0;
  int detail = 0;
  std::string reason;

  static ChatErrorInfo Success() { return {}; }
  static ChatErrorInfo Failure(int category, int detail, std::string reason) {
    return {false, category, detail, std::move(reason)};
  }
};

struct ChatLogEntry {
  std::string nickname;
  std::string message;
  std::string time;
};

struct ChatEvent {
  ChatEventType type = ChatEventType::Error;
  ChatMember member;
  ChatErrorInfo error;
  std::string message;  // chat line, broadcast or notification text
  std::string subject;  // notification subject
  std::vector<ChatMember> members;
  std::vector<ChatLogEntry> logs;

  engine::Json ToJson() const;
  static ChatEvent FromJson(const engine::Json& json);
};

const char* ChatEventTypeName(ChatEventType type);

}  // namespace sdk
