/*
 * Tracks each connection's state and decides who may stay when a cap is reached. A state change
 * takes the entry out of the counters, alters it and counts it in again, all under one lock, so
 * the totals keep matching the entries. A connection closed to make room keeps its entry until its
 * own thread calls Leave.
 */
#include "sdk/backend/ConnectionGuard.h"

#include <sys/socket.h>

namespace sdk {

// Skips closed entries, so a caller must subtract first and set `closed` after; a later Leave then
// subtracts nothing a second time.
void ConnectionGuard::Count(const Entry& entry, int delta) {
  if (entry.closed) return;
  if (entry.state == State::InEvents) {
    events_ += delta;
    return;
  }
  calls_ += delta;
  perAddress_[entry.address] += delta;
  // Addresses with nothing left are dropped, or the map would grow with each client ever seen.
  if (perAddress_[entry.address] <= 0) perAddress_.erase(entry.address);
  if (entry.state == State::Waiting) waiting_ += delta;
}

// The caller holds the mutex. False means that no open connection is waiting.
bool ConnectionGuard::CloseLongestWaiting() {
  Entry* longest = nullptr;
  for (auto& [id, entry] : entries_)
    if (!entry.closed && entry.state == State::Waiting && (!longest || entry.since < longest->since)) longest = &entry;
  if (!longest) return false;
  Count(*longest, -1);
  longest->closed = true;
  // Its thread wakes from its read at once and ends the connection.
  ::shutdown(longest->socket, SHUT_RDWR);
  return true;
}

std::uint64_t ConnectionGuard::Admit(int socket, const std::string& address) {
  std::lock_guard lock(mutex_);
  if (stopping_) return 0;
  auto same = perAddress_.find(address);
  if (same != perAddress_.end() && same->second >= limits_.maxPerAddress) return 0;
  if (waiting_ >= limits_.maxWaiting) CloseLongestWaiting();
  // Only waiting connections give way: with all 256 places taken by calls, the newcomer is
  // refused.
  if (calls_ >= limits_.maxConnections && !CloseLongestWaiting()) return 0;
  // Ids start at 1, which leaves 0 free to mean refused.
  const std::uint64_t id = ++next_;
  Entry& entry = entries_[id];
  entry.socket = socket;
  entry.address = address;
  entry.since = std::chrono::steady_clock::now();
  Count(entry, +1);
  return id;
}

bool ConnectionGuard::EnterCall(std::uint64_t id, bool eventStream) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.closed || stopping_) return false;
  Entry& entry = it->second;
  if (eventStream && events_ >= limits_.maxEventStreams) return false;
  // An event poll gives back its place in the total and per-address counts here, and takes one
  // again in Wait.
  Count(entry, -1);
  entry.state = eventStream ? State::InEvents : State::InCall;
  Count(entry, +1);
  return true;
}

void ConnectionGuard::Wait(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Entry& entry = it->second;
  Count(entry, -1);
  entry.state = State::Waiting;
  entry.since = std::chrono::steady_clock::now();
  Count(entry, +1);
  // This connection is already counted, hence > where Admit, asking beforehand, has >=. Its own
  // wait has just begun, so older ones go first.
  if (waiting_ > limits_.maxWaiting) CloseLongestWaiting();
  // Stop passes over connections in a call or an event poll; they are closed here once their
  // answer has gone.
  if (stopping_ && !entry.closed) {
    Count(entry, -1);
    entry.closed = true;
    ::shutdown(entry.socket, SHUT_RDWR);
  }
}

void ConnectionGuard::Leave(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Count(it->second, -1);
  entries_.erase(it);
}

void ConnectionGuard::Stop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  for (auto& [id, entry] : entries_) {
    if (entry.closed || entry.state != State::Waiting) continue;
    Count(entry, -1);
    entry.closed = true;
    ::shutdown(entry.socket, SHUT_RDWR);
  }
}

ConnectionGuard::Counts ConnectionGuard::Current() {
  std::lock_guard lock(mutex_);
  return {waiting_, calls_ - waiting_, events_};
}

}  // namespace sdk
