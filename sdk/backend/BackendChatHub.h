#pragma once
// The service's chat: channels per language group with their lines, connections with their
// options, blocks, flood window and event queues, all in the database, so every process serving
// it sees the same members; the word filter and the flood rule.
// Connections are known by the SHA-256 of their session token, never the token.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/backend/BackendResult.h"
#include "sdk/backend/ChatEvent.h"

namespace sdk {

class BackendStorage;
class BackendTime;

class BackendChatHub {
 public:
  static constexpr int MaxLineLength = 200;  // code points
  static constexpr int FloodLines = 5;       // lines allowed inside the flood window
  static constexpr std::int64_t FloodWindowMs = 10000;
  static constexpr int RecentLogCount = 20;
  // Undelivered events kept per connection: a client that stops polling loses the oldest instead of
  // growing the service.
  static constexpr std::size_t MaxQueuedEvents = 1000;

  BackendChatHub(BackendStorage& database, BackendTime& clock) : database_(database), clock_(clock) {}

  // Makes one channel per group when the database has none.
  void EnsureChannels();
  static bool IsGroup(const std::string& group);

  BackendResult IsConnected(const std::string& token);
  BackendResult Channels(const std::string& group);
  BackendResult Join(const std::string& token, const std::string& nickname, const engine::Json& args);
  BackendResult Options(const std::string& token, const engine::Json& args);
  BackendResult Leave(const std::string& token);
  BackendResult Send(const std::string& token, const engine::Json& args);
  BackendResult Poll(const std::string& token);
  BackendResult Reset(const std::string& token);
  BackendResult Block(const std::string& token, const engine::Json& args);
  BackendResult Unblock(const std::string& token, const engine::Json& args);

  // Operator side.
  BackendResult AddChannel(const std::string& group, const std::string& alias, const std::string& address, int port,
                           int usersElsewhere);
  BackendResult SetUsersElsewhere(const std::string& alias, int usersElsewhere);
  void Broadcast(const std::string& group, const std::string& text);  // empty group: every channel
  void Notify(const std::string& subject, const std::string& text);
  void SetFilterWords(std::vector<std::string> words) { filterWords_ = std::move(words); }
  // Told of every queued event, with the hash of the session token it waits for (to wake a
  // waiting event stream, in this process or another).
  using QueueListener = std::function<void(const std::vector<std::string>& tokenHashes)>;
  void SetQueueListener(QueueListener listener) { onQueued_ = std::move(listener); }
  // The session ended: its connection goes without a leave.
  void Drop(const std::string& token);
  // The same, for a session known only by its hash (another of the account's sessions).
  void DropSession(const std::string& hash);

 private:
  struct Connection {
    std::string channel;  // inDate of the joined channel; empty when not joined
    std::string nickname;
    bool filter = false;
    std::string filterCharacter = "*";
    std::string floodMessage = "banned chat";
    bool overflowLogged = false;  // one line per run of dropped events
  };
  struct Member {
    std::string hash;
    std::string nickname;
  };

  std::optional<Connection> Load(const std::string& hash);
  void Ensure(const std::string& hash);
  std::vector<Member> MembersOf(const std::string& channel);
  void Queue(const std::string& hash, const ChatEvent& event);
  void LogOverflow(const std::string& hash);  // once per run of dropped events
  void RemoveFromChannel(const std::string& hash, ChatEventType othersSee);
  std::string Filtered(bool filter, const std::string& character, const std::string& text) const;
  std::string ClockText() const;

  BackendStorage& database_;
  BackendTime& clock_;
  std::vector<std::string> filterWords_;
  QueueListener onQueued_;
};

}  // namespace sdk
