/*
 * Runs the chat on database tables: channels, one connection row per session, blocks, recent lines
 * and a queue of events for each session. Sessions are keyed by the SHA-256 of their token. What
 * happens in a channel is written as events into the queues of those concerned, and `Poll` hands a
 * session its queue and empties it. A session must join before it can send or leave, while options
 * and blocks may come earlier because they create the connection row themselves. `onQueued_`, when
 * set, is told which sessions have new events.
 */
#include "sdk/backend/BackendChatHub.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/Crypto.h"

#include "engine/Log.h"
#include "sdk/backend/BackendStorage.h"
#include "sdk/backend/BackendText.h"
#include "sdk/backend/BackendTime.h"

namespace sdk {
namespace {

// The only groups accepted, and also the order in which the first channels are created.
constexpr std::array<const char*, 4> kGroups = {"KOREAN", "CHINESE", "ENGLISH", "TEST"};

// `remote` is false for what a session did itself and true for what it sees of others; the same
// action is therefore often queued in both forms.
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

// Fills an empty table with one channel per group, such as "KOREAN-1". A single existing channel
// of any group stops it, so a group whose channels were removed is not filled again.
void BackendChatHub::EnsureChannels() {
  auto& count = database_.Query("SELECT COUNT(*) FROM chat_channels");
  if (count.Step() && count.Int(0) > 0) return;
  for (const char* group : kGroups) AddChannel(group, std::string(group) + "-1", "127.0.0.1", 50000, 0);
}

// Ranges are checked before the database is touched, and lengths are in bytes. An insert the
// database refuses is reported as an existing channel.
BackendResult BackendChatHub::AddChannel(const std::string& group, const std::string& alias, const std::string& address,
                                         int port, int usersElsewhere) {
  if (!IsGroup(group)) return BackendResult::Fail("400", "BadParameterException", "unknown chat group");
  if (alias.empty() || alias.size() > 64 || address.empty() || address.size() > 255 || port <= 0 || port > 65535 ||
      usersElsewhere < 0)
    return BackendResult::Fail("400", "BadParameterException", "bad chat channel");
  // The id is 'c', the next sequence number, '-' and the digits of the clock: with a highest `seq`
  // of 4 it starts "c5-", and in an empty table COALESCE makes it "c1-". `Join` takes this id as
  // `inDate`, and connections store it as their channel.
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
  // The row count of the update tells whether the alias exists, so no separate lookup is needed.
  if (database_.Changes() == 0) return BackendResult::Fail("404", "NotFoundException", "chat channel not found");
  return BackendResult::Ok();
}

// No value means the session has no row at all; a row with an empty channel is a session that is
// known but in no channel. Callers check for both.
std::optional<BackendChatHub::Connection> BackendChatHub::Load(const std::string& hash) {
  // Inside a transaction the row stays locked until the commit (on engines with row locks), so two
  // servers never both pass the flood rule on one window.
  auto& row = database_.Query(
      "SELECT channel, nickname, filter_on, filter_character, flood_message, overflow_logged FROM chat_connections "
      "WHERE token_hash = ?1 /*row lock*/",
      hash);
  if (!row.Step()) return std::nullopt;
  // The indexes follow the column order of the SELECT, and the values follow the fields of
  // `Connection`; change them together.
  return Connection{row.Text(0), row.Text(1), row.Int(2) != 0, row.Text(3), row.Text(4), row.Int(5) != 0};
}

// An existing row is left as it is, so its channel, nickname and options survive repeated calls.
void BackendChatHub::Ensure(const std::string& hash) {
  database_.Query("INSERT OR IGNORE INTO chat_connections(token_hash) VALUES(?1)", hash).Run();
}

// An unknown token is answered with false, not with a failure.
BackendResult BackendChatHub::IsConnected(const std::string& token) {
  const auto connection = Load(engine::Crypto::Sha256Hex(token));
  return BackendResult::Ok({{"connected", connection && !connection->channel.empty()}});
}

// The rows are read to the end before it returns, so callers can write to connections and queues
// while they walk the result.
std::vector<BackendChatHub::Member> BackendChatHub::MembersOf(const std::string& channel) {
  std::vector<Member> members;
  auto& query =
      database_.Query("SELECT token_hash, nickname FROM chat_connections WHERE channel = ?1 ORDER BY token_hash", channel);
  while (query.Step()) members.push_back({query.Text(0), query.Text(1)});
  return members;
}

BackendResult BackendChatHub::Channels(const std::string& group) {
  if (!IsGroup(group)) return BackendResult::Fail("400", "BadParameterException", "unknown chat group");
  engine::Json rows = engine::Json::array();
  // Members on every server count, and the users an operator says are elsewhere.
  auto& query = database_.Query(
      "SELECT c.in_date, c.alias, c.address, c.port, c.users_elsewhere + "
      "(SELECT COUNT(*) FROM chat_connections m WHERE m.channel = c.in_date) "
      "FROM chat_channels c WHERE c.group_name = ?1 ORDER BY c.seq",
      group);
  while (query.Step()) {
    // Numbers are sent as strings. With 20 users elsewhere and 3 members here the count is "23".
    rows.push_back({{"joinedUserCount", std::to_string(query.Int(4))},
                    {"serverAddress", query.Text(2)},
                    {"alias", query.Text(1)},
                    {"inDate", query.Text(0)},
                    {"serverPort", std::to_string(query.Int(3))}});
  }
  return BackendResult::Ok({{"rows", rows}});
}

// Moves the session into a channel and queues three events for it, in this order: its own join,
// the member list and the recent lines. The other members get one join event each. The answer
// itself carries none of this; it comes through `Poll`.
BackendResult BackendChatHub::Join(const std::string& token, const std::string& nickname, const engine::Json& args) {
  const std::string group = engine::json::GetString(args, "group");
  const std::string channel = engine::json::GetString(args, "inDate");
  // A missing type reads as -1 and is refused like any other type but 0.
  if (engine::json::GetInt(args, "channelType", -1) != 0)
    return BackendResult::Fail("400", "BadParameterException", "only public channels exist");
  auto& find = database_.Query("SELECT COUNT(*) FROM chat_channels WHERE in_date = ?1 AND group_name = ?2", channel, group);
  if (!find.Step() || find.Int(0) == 0) return BackendResult::Fail("404", "NotFoundException", "chat channel not found");
  if (nickname.empty()) return BackendResult::Fail("412", "PreconditionFailed", "a nickname is needed to chat");

  const std::string hash = engine::Crypto::Sha256Hex(token);
  BackendStorage::Transaction transaction(database_);
  Ensure(hash);
  // A snapshot from before the update: its channel is the old one, and its filter settings are
  // used for the recent lines below.
  const auto connection = Load(hash);
  if (!connection) return BackendResult::Fail("500", "DatabaseException", "the chat connection could not be stored");
  // Also done when the old channel is the new one, whose other members then see a leave followed
  // by a join. The session itself gets no leave event here.
  if (!connection->channel.empty()) RemoveFromChannel(hash, ChatEventType::Leave);
  // Has to come before the member list is read, or the joining session would be missing from its
  // own list.
  database_.Query("UPDATE chat_connections SET channel = ?1, nickname = ?2 WHERE token_hash = ?3", channel, nickname, hash)
      .Run();

  ChatEvent list = MakeEvent(ChatEventType::MemberList, nickname, false);
  for (const auto& member : MembersOf(channel)) {
    // If A and B are present and C joins, C's list has all three with only C not remote, and A and
    // B are each queued a join of C.
    list.members.push_back({member.nickname, member.hash != hash});
    if (member.hash != hash) Queue(member.hash, MakeEvent(ChatEventType::Join, nickname, true));
  }
  Queue(hash, MakeEvent(ChatEventType::Join, nickname, false));
  Queue(hash, list);

  ChatEvent logs = MakeEvent(ChatEventType::RecentChatLogs, nickname, false);
  // Newest first, as the real service hands them; the screen walks them from the end.
  auto& lines = database_.Query(
      "SELECT l.nickname, l.message, l.sent_at FROM chat_lines l WHERE l.channel = ?1 AND NOT EXISTS "
      "(SELECT 1 FROM chat_blocks b WHERE b.token_hash = ?2 AND b.nickname = l.nickname) ORDER BY l.seq DESC LIMIT ?3",
      channel, hash, RecentLogCount);
  // Lines are stored unmasked, so they are masked here with the reader's own filter setting and
  // character.
  while (lines.Step())
    logs.logs.push_back({lines.Text(0), Filtered(connection->filter, connection->filterCharacter, lines.Text(1)),
                         lines.Text(2)});
  Queue(hash, logs);
  if (!transaction.Commit()) return BackendResult::Fail("500", "DatabaseException", "the chat join could not be stored");
  return BackendResult::Ok({{"error", {{"success", true}, {"category", 0}, {"detail", 0}, {"reason", ""}}}});
}

// Every text is checked before the first write, so a refused call changes nothing. A key that is
// absent leaves its stored option alone.
BackendResult BackendChatHub::Options(const std::string& token, const engine::Json& args) {
  std::optional<std::string> character, timeoutMessage, floodMessage;
  if (engine::json::Has(args, "filterCharacter")) {
    character = engine::json::GetString(args, "filterCharacter");
    if (BackendText::Length(*character) != 1 || BackendText::HasControlCharacters(*character))
      return BackendResult::Fail("400", "BadParameterException", "the filter character is one character");
  }
  for (const char* key : {"timeoutMessage", "floodMessage"}) {
    if (!engine::json::Has(args, key)) continue;
    const std::string text = engine::json::GetString(args, key);
    // This limit is in bytes, unlike the one-character check above, which uses
    // `BackendText::Length`.
    if (text.size() > 200 || !BackendText::IsValidUtf8(text))
      return BackendResult::Fail("400", "BadParameterException", "bad chat message text");
    (std::string_view(key) == "timeoutMessage" ? timeoutMessage : floodMessage) = text;
  }
  const std::string hash = engine::Crypto::Sha256Hex(token);
  Ensure(hash);
  if (engine::json::Has(args, "filter"))
    database_.Query("UPDATE chat_connections SET filter_on = ?1 WHERE token_hash = ?2", engine::json::GetBool(args, "filter"),
                    hash)
        .Run();
  if (character)
    database_.Query("UPDATE chat_connections SET filter_character = ?1 WHERE token_hash = ?2", *character, hash).Run();
  if (timeoutMessage)
    database_.Query("UPDATE chat_connections SET timeout_message = ?1 WHERE token_hash = ?2", *timeoutMessage, hash).Run();
  if (floodMessage)
    database_.Query("UPDATE chat_connections SET flood_message = ?1 WHERE token_hash = ?2", *floodMessage, hash).Run();
  return BackendResult::Ok();
}

// Adds the event, then trims the queue. If the limit were 3 and the queue held seq 1 to 4,
// skipping the three newest finds 1, and 1 and anything older is deleted. At or below the limit
// the inner SELECT finds no row, so nothing is deleted.
void BackendChatHub::Queue(const std::string& hash, const ChatEvent& event) {
  database_.Query("INSERT INTO chat_events(token_hash, event) VALUES(?1, ?2)", hash, event.ToJson().dump()).Run();
  // Past the limit the oldest go: everything older than the newest MaxQueuedEvents.
  database_.Query(
      "DELETE FROM chat_events WHERE token_hash = ?1 AND seq <= (SELECT seq FROM chat_events WHERE token_hash = ?1 "
      "ORDER BY seq DESC LIMIT 1 OFFSET ?2)",
      hash, static_cast<std::int64_t>(MaxQueuedEvents))
      .Run();
  // Reads the count of the DELETE just above, so no other statement may come between them.
  if (database_.Changes() > 0) LogOverflow(hash);
  if (onQueued_) onQueued_({hash});
}

// The flag is tested and set in one statement that returns a row only when it was clear, so a
// session that stays behind is logged once and not for each dropped event. `Poll` clears the flag
// again.
void BackendChatHub::LogOverflow(const std::string& hash) {
  auto& logged = database_.Query(
      "UPDATE chat_connections SET overflow_logged = 1 WHERE token_hash = ?1 AND overflow_logged = 0 RETURNING nickname",
      hash);
  if (logged.Step())
    engine::Log::Warning("backend chat: " + logged.Text(0) + " is not polling; the oldest events are dropped");
}

// Does nothing for a session in no channel. The connection row, its options and its queued events
// stay.
void BackendChatHub::RemoveFromChannel(const std::string& hash, ChatEventType othersSee) {
  const auto connection = Load(hash);
  if (!connection || connection->channel.empty()) return;
  // Cleared before the members are read, so the leaver is not among them; the old channel and
  // nickname come from the copy loaded above.
  database_.Query("UPDATE chat_connections SET channel = '' WHERE token_hash = ?1", hash).Run();
  for (const auto& member : MembersOf(connection->channel))
    Queue(member.hash, MakeEvent(othersSee, connection->nickname, true));
}

BackendResult BackendChatHub::Leave(const std::string& token) {
  const std::string hash = engine::Crypto::Sha256Hex(token);
  BackendStorage::Transaction transaction(database_);
  // Loaded before the removal, because the nickname is still needed for the session's own event
  // below.
  const auto connection = Load(hash);
  if (!connection || connection->channel.empty())
    return BackendResult::Fail("400", "NotConnected", "not in a chat channel");
  RemoveFromChannel(hash, ChatEventType::Leave);
  // `RemoveFromChannel` tells only the others, so the leaver's own event is queued separately.
  Queue(hash, MakeEvent(ChatEventType::Leave, connection->nickname, false));
  if (!transaction.Commit()) return BackendResult::Fail("500", "DatabaseException", "the chat leave could not be stored");
  return BackendResult::Ok();
}

// Others see the member go offline rather than leave, and the session itself gets no event. A
// session in no channel is answered Ok as well.
BackendResult BackendChatHub::Reset(const std::string& token) {
  BackendStorage::Transaction transaction(database_);
  RemoveFromChannel(engine::Crypto::Sha256Hex(token), ChatEventType::MemberOffline);
  transaction.Commit();
  return BackendResult::Ok();
}

void BackendChatHub::Drop(const std::string& token) { DropSession(engine::Crypto::Sha256Hex(token)); }

// Takes the hash where `Drop` takes the token. The removal comes first because it reads the
// channel and nickname from the row that the deletes then take away.
void BackendChatHub::DropSession(const std::string& hash) {
  BackendStorage::Transaction transaction(database_);
  RemoveFromChannel(hash, ChatEventType::MemberOffline);
  for (const char* sql : {"DELETE FROM chat_connections WHERE token_hash = ?1", "DELETE FROM chat_blocks WHERE token_hash = ?1",
                          "DELETE FROM chat_sends WHERE token_hash = ?1", "DELETE FROM chat_events WHERE token_hash = ?1"})
    database_.Query(sql, hash).Run();
  transaction.Commit();
}

std::string BackendChatHub::ClockText() const { return BackendTime::Iso(clock_.NowMs()); }

// Masks each occurrence of each word, matched exactly and with case, by one mask character per
// character of the word: with "bad" listed and '*', "a bad day" becomes "a *** day".
std::string BackendChatHub::Filtered(bool filter, const std::string& character, const std::string& text) const {
  if (!filter || filterWords_.empty()) return text;
  std::string out = text;
  for (const auto& word : filterWords_) {
    // An empty word would be found at the same place for ever.
    if (word.empty()) continue;
    std::string mask;
    for (std::size_t i = 0; i < BackendText::Length(word); ++i) mask += character;
    // The search goes on behind the mask, so a mask that itself contains the word is not found
    // again and the loop ends.
    for (std::size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + mask.size()))
      out.replace(at, word.size(), mask);
  }
  return out;
}

// Checks the sender and the text, then the flood window, then stores the line and queues it:
// unmasked copies first, masked ones next, the sender's echo last.
BackendResult BackendChatHub::Send(const std::string& token, const engine::Json& args) {
  const std::string text = engine::json::GetString(args, "message");
  const std::string hash = engine::Crypto::Sha256Hex(token);
  // The flood window is read and written in one transaction with the connection's row locked, so
  // lines sent through two servers at once count against one window.
  BackendStorage::Transaction transaction(database_);
  const auto sender = Load(hash);
  if (!sender || sender->channel.empty()) return BackendResult::Fail("400", "NotConnected", "not in a chat channel");
  if (text.empty() || !BackendText::IsValidUtf8(text))
    return BackendResult::Fail("400", "BadParameterException", "a chat line is non-empty UTF-8 text");
  if (BackendText::Length(text) > static_cast<std::size_t>(MaxLineLength))
    return BackendResult::Fail("413", "TooLargeException", "chat line too long");

  const std::int64_t now = clock_.NowMs();
  // Leaves only the sends inside the window. Were the window 1000 ms and the time 5000, a send at
  // 4000 would go and one at 4001 would still count.
  database_.Query("DELETE FROM chat_sends WHERE token_hash = ?1 AND sent_ms <= ?2", hash, now - FloodWindowMs).Run();
  auto& recent = database_.Query("SELECT COUNT(*) FROM chat_sends WHERE token_hash = ?1", hash);
  // With a limit of 3, the fourth line inside one window is refused. The refused line is not added
  // to the sends, so trying again does not lengthen the wait.
  if (recent.Step() && recent.Int(0) >= FloodLines) {
    ChatEvent banned = MakeEvent(ChatEventType::Chat, sender->nickname, false);
    banned.error = ChatErrorInfo::Failure(ChatErrorInfo::BannedChat, ChatErrorInfo::BannedChat, sender->floodMessage);
    Queue(hash, banned);
    transaction.Commit();
    return BackendResult::Ok();  // the line was taken and refused; the refusal is an event, as for any member
  }
  database_.Query("INSERT INTO chat_sends(token_hash, sent_ms) VALUES(?1, ?2)", hash, now).Run();
  // Stored as written, because each reader's filter is applied only when the line is handed on.
  database_.Query("INSERT INTO chat_lines(channel, nickname, message, sent_at) VALUES(?1, ?2, ?3, ?4)", sender->channel,
                  sender->nickname, text, ClockText())
      .Run();
  // The line as the others read it: one statement queues it for every member who does not block
  // the sender and reads it unmasked (everyone, unless a filtered word is in it).
  ChatEvent line = MakeEvent(ChatEventType::Chat, sender->nickname, true);
  line.message = text;
  // Finds out only whether a filtered word occurs; the '*' text itself is thrown away.
  const bool masked = Filtered(true, "*", text) != text;
  std::vector<std::string> queued;
  // When a word was masked, members with the filter on are left out here and served below;
  // otherwise the filter setting does not matter. Each member thus gets the line once.
  auto& others = database_.Query(
      "INSERT INTO chat_events(token_hash, event) SELECT m.token_hash, ?3 FROM chat_connections m WHERE m.channel = ?1 "
      "AND m.token_hash <> ?2 AND (?4 = 0 OR m.filter_on = 0) AND NOT EXISTS (SELECT 1 FROM chat_blocks b WHERE "
      "b.token_hash = m.token_hash AND b.nickname = ?5) RETURNING token_hash",
      sender->channel, hash, line.ToJson().dump(), masked, sender->nickname);
  while (others.Step()) queued.push_back(others.Text(0));
  if (masked) {
    // Members with the filter on read it masked with their own character.
    std::vector<std::pair<std::string, std::string>> filtering;
    auto& members = database_.Query(
        "SELECT m.token_hash, m.filter_character FROM chat_connections m WHERE m.channel = ?1 AND m.token_hash <> ?2 AND "
        "m.filter_on = 1 AND NOT EXISTS (SELECT 1 FROM chat_blocks b WHERE b.token_hash = m.token_hash AND "
        "b.nickname = ?3) ORDER BY m.token_hash",
        sender->channel, hash, sender->nickname);
    while (members.Step()) filtering.emplace_back(members.Text(0), members.Text(1));
    // Each gets a copy of its own, since the mask character may differ between members.
    for (const auto& [member, character] : filtering) {
      ChatEvent own = line;
      own.message = Filtered(true, character, text);
      database_.Query("INSERT INTO chat_events(token_hash, event) VALUES(?1, ?2)", member, own.ToJson().dump()).Run();
      queued.push_back(member);
    }
  }
  // Past the limit the oldest go, for every member at once.
  auto& trimmed = database_.Query(
      "DELETE FROM chat_events WHERE seq IN (SELECT seq FROM (SELECT e.seq, ROW_NUMBER() OVER (PARTITION BY e.token_hash "
      "ORDER BY e.seq DESC) AS position FROM chat_events e JOIN chat_connections m ON m.token_hash = e.token_hash "
      "WHERE m.channel = ?1 AND m.token_hash <> ?2) AS ranked WHERE position > ?3) RETURNING token_hash",
      sender->channel, hash, static_cast<std::int64_t>(MaxQueuedEvents));
  // The DELETE returns a row per dropped event, so a member who lost two would appear twice; the
  // set keeps one.
  std::set<std::string> overflowing;
  while (trimmed.Step()) overflowing.insert(trimmed.Text(0));
  for (const auto& member : overflowing) LogOverflow(member);
  // One call for all receivers. The sender is not among them and is reported by `Queue` with the
  // echo.
  if (onQueued_ && !queued.empty()) onQueued_(queued);

  ChatEvent echo = MakeEvent(ChatEventType::Chat, sender->nickname, false);
  // The sender's own filter setting decides how the echo reads, whatever the others were sent.
  echo.message = Filtered(sender->filter, sender->filterCharacter, text);
  Queue(hash, echo);
  if (!transaction.Commit()) return BackendResult::Fail("500", "DatabaseException", "the chat line could not be stored");
  return BackendResult::Ok();
}

// Hands over the whole queue, oldest first, and leaves it empty. An unknown token gets an empty
// list, not a failure.
BackendResult BackendChatHub::Poll(const std::string& token) {
  engine::Json events = engine::Json::array();
  const std::string hash = engine::Crypto::Sha256Hex(token);
  // Most polls find nothing: only then is there a write.
  if (!database_.Query("SELECT 1 FROM chat_events WHERE token_hash = ?1 LIMIT 1", hash).Step())
    return BackendResult::Ok({{"events", events}});
  // Taken and removed in one statement, so two servers never both hand on one event.
  auto& taken = database_.Query("DELETE FROM chat_events WHERE token_hash = ?1 RETURNING seq, event", hash);
  std::vector<std::pair<std::int64_t, std::string>> queued;
  while (taken.Step()) queued.emplace_back(taken.Int(0), taken.Text(1));
  // DELETE with RETURNING promises no order, so the sequence numbers restore it; pairs compare by
  // their first value.
  std::sort(queued.begin(), queued.end());
  for (const auto& [seq, text] : queued) {
    // Parsed without exceptions, so one unreadable row is left out and does not cost the session
    // its other events.
    engine::Json event = engine::Json::parse(text, nullptr, false);
    if (!event.is_discarded()) events.push_back(std::move(event));
  }
  // Only a queue that reached the limit can have dropped events since the last poll.
  if (queued.size() >= MaxQueuedEvents)
    database_.Query("UPDATE chat_connections SET overflow_logged = 0 WHERE token_hash = ?1 AND overflow_logged = 1", hash)
        .Run();
  return BackendResult::Ok({{"events", events}});
}

// Blocks by nickname, whether or not anyone uses it, and repeating a block is answered Ok too. It
// affects later lines and the recent lines of a join; events already queued stay.
BackendResult BackendChatHub::Block(const std::string& token, const engine::Json& args) {
  const std::string nickname = engine::json::GetString(args, "nickname");
  if (nickname.empty() || nickname.size() > 64) return BackendResult::Fail("400", "BadParameterException", "bad nickname");
  const std::string hash = engine::Crypto::Sha256Hex(token);
  Ensure(hash);
  database_.Query("INSERT OR IGNORE INTO chat_blocks(token_hash, nickname) VALUES(?1, ?2)", hash, nickname).Run();
  return BackendResult::Ok();
}

// Needs no connection row; a session that blocked nobody gets the same 404 as a nickname not on
// its list.
BackendResult BackendChatHub::Unblock(const std::string& token, const engine::Json& args) {
  const std::string nickname = engine::json::GetString(args, "nickname");
  database_.Query("DELETE FROM chat_blocks WHERE token_hash = ?1 AND nickname = ?2", engine::Crypto::Sha256Hex(token),
                  nickname)
      .Run();
  if (database_.Changes() == 0) return BackendResult::Fail("404", "NotFoundException", "not in the block list");
  return BackendResult::Ok();
}

// An empty group reaches the members of every channel. The text is not stored as a chat line, so
// later joins do not see it, and neither blocks nor filters apply.
void BackendChatHub::Broadcast(const std::string& group, const std::string& text) {
  std::vector<std::string> hashes;
  auto& members = database_.Query(
      "SELECT m.token_hash FROM chat_connections m JOIN chat_channels c ON c.in_date = m.channel "
      "WHERE ?1 = '' OR c.group_name = ?1 ORDER BY m.token_hash",
      group);
  while (members.Step()) hashes.push_back(members.Text(0));
  ChatEvent event = MakeEvent(ChatEventType::OperatorBroadcast, "", true);
  event.message = text;
  for (const auto& hash : hashes) Queue(hash, event);
}

// Reaches each session that is in a channel, whatever its group, and carries a subject besides the
// text. Sessions in no channel are passed over and do not get it later.
void BackendChatHub::Notify(const std::string& subject, const std::string& text) {
  std::vector<std::string> hashes;
  auto& members = database_.Query("SELECT token_hash FROM chat_connections WHERE channel <> '' ORDER BY token_hash");
  while (members.Step()) hashes.push_back(members.Text(0));
  ChatEvent event = MakeEvent(ChatEventType::Notification, "", true);
  event.subject = subject;
  event.message = text;
  for (const auto& hash : hashes) Queue(hash, event);
}

}  // namespace sdk
