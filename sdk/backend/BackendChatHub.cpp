#include "sdk/backend/BackendChatHub.h"

#include <array>

#include "engine/Log.h"
#include "sdk/backend/BackendStorage.h"
#include "sdk/backend/BackendText.h"
#include "sdk/backend/BackendTime.h"

namespace sdk {
namespace {

constexpr std::array<const char*, 4> kGroups = {"KOREAN", "CHINESE", "ENGLISH", "TEST"};

ChatEvent MakeEvent(ChatEventType type, const std::string& nickname, bool remote) {
  ChatEvent event;
  event.type = type;
  event.member = {nickname, remote};
  return event;
}

}  // namespace

bool BackendChatHub::IsGroup(const std::string& group) {
  for (const char* name : kGroups)
    if (group == name) return true;
  return false;
}

void BackendChatHub::EnsureChannels() {
  auto& count = database_.Query("SELECT COUNT(*) FROM chat_channels");
  if (count.Step() && count.Int(0) > 0) return;
  for (const char* group : kGroups) AddChannel(group, std::string(group) + "-1", "127.0.0.1", 50000, 0);
}

BackendResult BackendChatHub::AddChannel(const std::string& group, const std::string& alias, const std::string& address,
                                         int port, int usersElsewhere) {
  if (!IsGroup(group)) return BackendResult::Fail("400", "BadParameterException", "unknown chat group");
  if (alias.empty() || alias.size() > 64 || address.empty() || address.size() > 255 || port <= 0 || port > 65535 ||
      usersElsewhere < 0)
    return BackendResult::Fail("400", "BadParameterException", "bad chat channel");
  auto& insert = database_.Query(
      "INSERT INTO chat_channels(in_date, group_name, alias, address, port, users_elsewhere) "
      "VALUES('c' || (SELECT COALESCE(MAX(seq), 0) + 1 FROM chat_channels) || '-' || ?1, ?2, ?3, ?4, ?5, ?6)",
      BackendTime::Digits(clock_.NowMs()), group, alias, address, port, usersElsewhere);
  insert.Run();
  if (!insert.Ok()) return BackendResult::Fail("409", "DuplicatedParameterException", "channel exists");
  return BackendResult::Ok();
}

BackendResult BackendChatHub::SetUsersElsewhere(const std::string& alias, int usersElsewhere) {
  if (usersElsewhere < 0) return BackendResult::Fail("400", "BadParameterException", "bad user count");
  auto& update = database_.Query("UPDATE chat_channels SET users_elsewhere = ?1 WHERE alias = ?2", usersElsewhere, alias);
  update.Run();
  if (database_.Changes() == 0) return BackendResult::Fail("404", "NotFoundException", "chat channel not found");
  return BackendResult::Ok();
}

BackendResult BackendChatHub::IsConnected(const std::string& token) const {
  auto it = connections_.find(token);
  const bool connected = it != connections_.end() && !it->second.channel.empty();
  return BackendResult::Ok({{"connected", connected}});
}

std::vector<std::string> BackendChatHub::MembersOf(const std::string& channel) const {
  std::vector<std::string> tokens;
  for (const auto& [token, connection] : connections_)
    if (connection.channel == channel) tokens.push_back(token);
  return tokens;
}

BackendResult BackendChatHub::Channels(const std::string& group) {
  if (!IsGroup(group)) return BackendResult::Fail("400", "BadParameterException", "unknown chat group");
  engine::Json rows = engine::Json::array();
  auto& query = database_.Query(
      "SELECT in_date, alias, address, port, users_elsewhere FROM chat_channels WHERE group_name = ?1 ORDER BY seq",
      group);
  while (query.Step()) {
    const std::string inDate = query.Text(0);
    const auto joined = static_cast<std::int64_t>(MembersOf(inDate).size()) + query.Int(4);
    rows.push_back({{"joinedUserCount", std::to_string(joined)},
                    {"serverAddress", query.Text(2)},
                    {"alias", query.Text(1)},
                    {"inDate", inDate},
                    {"serverPort", std::to_string(query.Int(3))}});
  }
  return BackendResult::Ok({{"rows", rows}});
}

BackendResult BackendChatHub::Join(const std::string& token, const std::string& nickname, const engine::Json& args) {
  const std::string group = engine::json::GetString(args, "group");
  const std::string channel = engine::json::GetString(args, "inDate");
  if (engine::json::GetInt(args, "channelType", -1) != 0)
    return BackendResult::Fail("400", "BadParameterException", "only public channels exist");
  auto& find = database_.Query("SELECT COUNT(*) FROM chat_channels WHERE in_date = ?1 AND group_name = ?2", channel, group);
  if (!find.Step() || find.Int(0) == 0) return BackendResult::Fail("404", "NotFoundException", "chat channel not found");
  if (nickname.empty()) return BackendResult::Fail("412", "PreconditionFailed", "a nickname is needed to chat");

  Connection& connection = connections_[token];
  if (!connection.channel.empty()) RemoveFromChannel(token, ChatEventType::Leave);
  connection.channel = channel;
  connection.nickname = nickname;

  ChatEvent list = MakeEvent(ChatEventType::MemberList, nickname, false);
  for (const auto& member : MembersOf(channel)) {
    const std::string& name = connections_[member].nickname;
    list.members.push_back({name, member != token});
    if (member != token) Queue(member, MakeEvent(ChatEventType::Join, nickname, true));
  }
  Queue(token, MakeEvent(ChatEventType::Join, nickname, false));
  Queue(token, std::move(list));

  ChatEvent logs = MakeEvent(ChatEventType::RecentChatLogs, nickname, false);
  // Newest first, as the real service hands them; the screen walks them from the end.
  auto& lines = database_.Query(
      "SELECT nickname, message, sent_at FROM chat_lines WHERE channel = ?1 ORDER BY seq DESC LIMIT ?2", channel,
      RecentLogCount);
  while (lines.Step()) {
    if (connection.blocked.count(lines.Text(0))) continue;
    logs.logs.push_back({lines.Text(0), Filtered(connection, lines.Text(1)), lines.Text(2)});
  }
  Queue(token, std::move(logs));
  return BackendResult::Ok({{"error", {{"success", true}, {"category", 0}, {"detail", 0}, {"reason", ""}}}});
}

BackendResult BackendChatHub::Options(const std::string& token, const engine::Json& args) {
  Connection& connection = connections_[token];
  if (engine::json::Has(args, "filter")) connection.filter = engine::json::GetBool(args, "filter");
  if (engine::json::Has(args, "filterCharacter")) {
    const std::string character = engine::json::GetString(args, "filterCharacter");
    if (BackendText::Length(character) != 1 || BackendText::HasControlCharacters(character))
      return BackendResult::Fail("400", "BadParameterException", "the filter character is one character");
    connection.filterCharacter = character;
  }
  for (const char* key : {"timeoutMessage", "floodMessage"}) {
    if (!engine::json::Has(args, key)) continue;
    const std::string text = engine::json::GetString(args, key);
    if (text.size() > 200 || !BackendText::IsValidUtf8(text))
      return BackendResult::Fail("400", "BadParameterException", "bad chat message text");
    (std::string_view(key) == "timeoutMessage" ? connection.timeoutMessage : connection.floodMessage) = text;
  }
  return BackendResult::Ok();
}

void BackendChatHub::Queue(const std::string& token, ChatEvent event) {
  Queue(token, connections_[token], std::move(event));
}

void BackendChatHub::Queue(const std::string& token, Connection& connection, ChatEvent event) {
  if (connection.events.size() >= MaxQueuedEvents) {
    connection.events.pop_front();
    if (!connection.overflowLogged)
      engine::Log::Warning("backend chat: " + connection.nickname + " is not polling; the oldest events are dropped");
    connection.overflowLogged = true;
  }
  connection.events.push_back(std::move(event));
  if (onQueued_) onQueued_(token);
}

void BackendChatHub::RemoveFromChannel(const std::string& token, ChatEventType othersSee) {
  auto it = connections_.find(token);
  if (it == connections_.end() || it->second.channel.empty()) return;
  const std::string channel = it->second.channel;
  const std::string nickname = it->second.nickname;
  it->second.channel.clear();
  for (const auto& member : MembersOf(channel)) Queue(member, MakeEvent(othersSee, nickname, true));
}

BackendResult BackendChatHub::Leave(const std::string& token) {
  auto it = connections_.find(token);
  if (it == connections_.end() || it->second.channel.empty())
    return BackendResult::Fail("400", "NotConnected", "not in a chat channel");
  const std::string nickname = it->second.nickname;
  RemoveFromChannel(token, ChatEventType::Leave);
  Queue(token, MakeEvent(ChatEventType::Leave, nickname, false));
  return BackendResult::Ok();
}

BackendResult BackendChatHub::Reset(const std::string& token) {
  RemoveFromChannel(token, ChatEventType::MemberOffline);
  return BackendResult::Ok();
}

void BackendChatHub::Drop(const std::string& token) {
  RemoveFromChannel(token, ChatEventType::MemberOffline);
  connections_.erase(token);
}

std::string BackendChatHub::ClockText() const { return BackendTime::Iso(clock_.NowMs()); }

std::string BackendChatHub::Filtered(const Connection& receiver, const std::string& text) const {
  if (!receiver.filter || filterWords_.empty()) return text;
  std::string out = text;
  for (const auto& word : filterWords_) {
    if (word.empty()) continue;
    std::string mask;
    for (std::size_t i = 0; i < BackendText::Length(word); ++i) mask += receiver.filterCharacter;
    for (std::size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + mask.size()))
      out.replace(at, word.size(), mask);
  }
  return out;
}

BackendResult BackendChatHub::Send(const std::string& token, const engine::Json& args) {
  auto it = connections_.find(token);
  if (it == connections_.end() || it->second.channel.empty())
    return BackendResult::Fail("400", "NotConnected", "not in a chat channel");
  const std::string text = engine::json::GetString(args, "message");
  if (text.empty() || !BackendText::IsValidUtf8(text))
    return BackendResult::Fail("400", "BadParameterException", "a chat line is non-empty UTF-8 text");
  if (BackendText::Length(text) > static_cast<std::size_t>(MaxLineLength))
    return BackendResult::Fail("413", "TooLargeException", "chat line too long");

  Connection& sender = it->second;
  const std::int64_t now = clock_.NowMs();
  while (!sender.recentSends.empty() && now - sender.recentSends.front() >= FloodWindowMs) sender.recentSends.pop_front();
  if (static_cast<int>(sender.recentSends.size()) >= FloodLines) {
    ChatEvent banned = MakeEvent(ChatEventType::Chat, sender.nickname, false);
    banned.error = ChatErrorInfo::Failure(ChatErrorInfo::BannedChat, ChatErrorInfo::BannedChat, sender.floodMessage);
    Queue(token, std::move(banned));
    return BackendResult::Ok();  // the line was taken and refused; the refusal is an event, as for any member
  }
  sender.recentSends.push_back(now);

  const std::string channel = sender.channel;
  const std::string nickname = sender.nickname;
  database_.Query("INSERT INTO chat_lines(channel, nickname, message, sent_at) VALUES(?1, ?2, ?3, ?4)", channel, nickname,
                  text, ClockText())
      .Run();
  for (const auto& member : MembersOf(channel)) {
    Connection& receiver = connections_[member];
    if (member != token && receiver.blocked.count(nickname)) continue;
    ChatEvent line = MakeEvent(ChatEventType::Chat, nickname, member != token);
    line.message = Filtered(receiver, text);
    Queue(member, std::move(line));
  }
  return BackendResult::Ok();
}

BackendResult BackendChatHub::Poll(const std::string& token) {
  engine::Json events = engine::Json::array();
  auto it = connections_.find(token);
  if (it != connections_.end()) {
    for (const auto& event : it->second.events) events.push_back(event.ToJson());
    it->second.events.clear();
    it->second.overflowLogged = false;
  }
  return BackendResult::Ok({{"events", events}});
}

BackendResult BackendChatHub::Block(const std::string& token, const engine::Json& args) {
  const std::string nickname = engine::json::GetString(args, "nickname");
  if (nickname.empty() || nickname.size() > 64) return BackendResult::Fail("400", "BadParameterException", "bad nickname");
  connections_[token].blocked.insert(nickname);
  return BackendResult::Ok();
}

BackendResult BackendChatHub::Unblock(const std::string& token, const engine::Json& args) {
  const std::string nickname = engine::json::GetString(args, "nickname");
  auto it = connections_.find(token);
  if (it == connections_.end() || it->second.blocked.erase(nickname) == 0)
    return BackendResult::Fail("404", "NotFoundException", "not in the block list");
  return BackendResult::Ok();
}

void BackendChatHub::Broadcast(const std::string& group, const std::string& text) {
  for (auto& [token, connection] : connections_) {
    if (connection.channel.empty()) continue;
    if (!group.empty()) {
      auto& find = database_.Query("SELECT group_name FROM chat_channels WHERE in_date = ?1", connection.channel);
      if (!find.Step() || find.Text(0) != group) continue;
    }
    ChatEvent event = MakeEvent(ChatEventType::OperatorBroadcast, "", true);
    event.message = text;
    Queue(token, connection, std::move(event));
  }
}

void BackendChatHub::Notify(const std::string& subject, const std::string& text) {
  for (auto& [token, connection] : connections_) {
    if (connection.channel.empty()) continue;
    ChatEvent event = MakeEvent(ChatEventType::Notification, "", true);
    event.subject = subject;
    event.message = text;
    Queue(token, connection, std::move(event));
  }
}

}  // namespace sdk
