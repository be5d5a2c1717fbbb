/*
 * Turns a chat event into JSON and back, carrying its type as a text name. One name table serves
 * both directions, so what ToJson writes FromJson can find again. The same field set is written
 * for each event type, with unused fields at their defaults, and reading fills in defaults where a
 * value is absent.
 */
#include "sdk/backend/ChatEvent.h"

#include <array>

namespace sdk {
namespace {

// Indexed by the enum's numeric value, so the order must stay that of ChatEventType: Chat is 6 and
// kNames[6] is "Chat". A new enumerator needs its name at the same position.
constexpr std::array<const char*, 10> kNames = {"Join",   "Leave", "MemberList",        "RecentChatLogs", "MemberOnline",
                                                "MemberOffline", "Chat", "OperatorBroadcast", "Notification", "Error"};

engine::Json MemberJson(const ChatMember& member) {
  return engine::Json{{"nickname", member.nickname}, {"isRemote", member.isRemote}};
}

// A member without the flag counts as remote, the same default as in ChatMember.
ChatMember MemberFrom(const engine::Json& json) {
  return {engine::json::GetString(json, "nickname"), engine::json::GetBool(json, "isRemote", true)};
}

}  // namespace

const char* ChatEventTypeName(ChatEventType type) {
  // A value outside the table gives "Error" instead of reading past its end.
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : "Error";
}

engine::Json ChatEvent::ToJson() const {
  engine::Json json{{"type", ChatEventTypeName(type)},
                    {"member", MemberJson(member)},
                    {"error",
                     {{"success", error.success},
                      {"category", error.category},
                      {"detail", error.detail},
                      {"reason", error.reason}}},
                    {"message", message},
                    {"subject", subject},
                    {"members", engine::Json::array()},
                    {"logs", engine::Json::array()}};
  // The array already exists from above, so an event without members still carries an empty one.
  for (const auto& m : members) json["members"].push_back(MemberJson(m));
  for (const auto& entry : logs)
    json["logs"].push_back({{"nickname", entry.nickname}, {"message", entry.message}, {"time", entry.time}});
  return json;
}

ChatEvent ChatEvent::FromJson(const engine::Json& json) {
  ChatEvent event;
  const std::string name = engine::json::GetString(json, "type");
  // An unknown name matches nothing and leaves the type at its default, Error.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) event.type = static_cast<ChatEventType>(i);
  event.member = MemberFrom(engine::json::Get(json, "member"));
  const engine::Json& error = engine::json::Get(json, "error");
  event.error = {engine::json::GetBool(error, "success", true), engine::json::GetInt(error, "category"),
                 engine::json::GetInt(error, "detail"), engine::json::GetString(error, "reason")};
  event.message = engine::json::GetString(json, "message");
  event.subject = engine::json::GetString(json, "subject");
  const engine::Json& members = engine::json::Get(json, "members");
  // Anything but an array leaves the list empty.
  if (members.is_array())
    for (const auto& m : members) event.members.push_back(MemberFrom(m));
  const engine::Json& logs = engine::json::Get(json, "logs");
  if (logs.is_array())
    for (const auto& entry : logs)
      event.logs.push_back({engine::json::GetString(entry, "nickname"), engine::json::GetString(entry, "message"),
                            engine::json::GetString(entry, "time")});
  return event;
}

}  // namespace sdk
