#pragma once
// Who may hold the HTTP server's connections. A connection is waiting (for a whole request: idle,
// or with part of one read), in a call, or in an event poll. Connections waiting or in a call are
// capped in all and per client address; past the cap of waiting ones, the one that has waited
// longest is closed to make room, so slow or silent clients can never keep new players out.
// Event polls are counted apart (players waiting for events are never starved by calls).
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace sdk {

struct ConnectionLimits {
  int maxConnections = 256;    // waiting or in a call; past it, the longest waiting goes, else 503
  int maxPerAddress = 128;     // the same, from one client address: 503
  int maxWaiting = 128;        // waiting for a whole request; past it, the longest waiting goes
  int maxEventStreams = 4096;  // inside an event poll: 503
};

class ConnectionGuard {
 public:
  explicit ConnectionGuard(ConnectionLimits limits) : limits_(limits) {}

  // A new connection: its id, or 0 when it is refused ("503").
  std::uint64_t Admit(int socket, const std::string& address);
  // Its request is whole: false when the connection must close instead (closed to make room
  // meanwhile, or past the event poll cap).
  bool EnterCall(std::uint64_t id, bool eventStream);
  // Its answer has gone: it waits for the next request.
  void Wait(std::uint64_t id);
  void Leave(std::uint64_t id);
  // Closes every waiting connection and refuses new ones.
  void Stop();

  struct Counts {
    int waiting = 0;
    int inCalls = 0;
    int eventStreams = 0;
  };
  Counts Current();

 private:
  enum class State { Waiting, InCall, InEvents };
  struct Entry {
    int socket = -1;
    std::string address;
    State state = State::Waiting;
    std::chrono::steady_clock::time_point since;
    bool closed = false;  // closed to make room: no longer counted
  };
  void Count(const Entry& entry, int delta);
  bool CloseLongestWaiting();

  ConnectionLimits limits_;
  std::mutex mutex_;
  std::map<std::uint64_t, Entry> entries_;
  std::map<std::string, int> perAddress_;
  int waiting_ = 0;
  int calls_ = 0;  // waiting or in a call
  int events_ = 0;
  std::uint64_t next_ = 0;
  bool stopping_ = false;
};

}  // namespace sdk
