#pragma once
// Scripted outcomes for the service stand-ins. Tests queue outcomes per call name; each call
// takes the next one from its queue, and with nothing queued the stand-in answers for real.
// Every stand-in reads the kinds the same way:
//   NoNetwork    the request never leaves the device; a failed answer at the usual time
//   ErrorStatus  the service refuses with the given status; nothing changes on the service
//   Empty        a successful answer with an empty body; nothing changes on the service
//   Never        the request is lost; no answer ever comes
//   Late         the real answer, delivered `polls` polls later than usual
//   Throw        the real request is made, and the delivery throws (inside the poll)
// Stand-ins whose answer is one text take Answer(text) as that text.
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sdk {

enum class ScriptedOutcomeKind { Answer, NoNetwork, ErrorStatus, Empty, Never, Late, Throw };

struct ScriptedOutcome {
  ScriptedOutcomeKind kind = ScriptedOutcomeKind::Answer;
  std::string status;   // ErrorStatus
  std::string code;     // ErrorStatus, Throw: the error code or exception text
  std::string message;  // ErrorStatus; the text of Answer(text)
  int polls = 0;        // Late

  static ScriptedOutcome Answer() { return {}; }
  // An answer whose text the test chooses (native replies, service results); kept in `message`.
  static ScriptedOutcome Answer(std::string text) {
    return {ScriptedOutcomeKind::Answer, "", "", std::move(text), 0};
  }
  static ScriptedOutcome NoNetwork() { return {ScriptedOutcomeKind::NoNetwork, "", "", "", 0}; }
  static ScriptedOutcome ErrorStatus(std::string status, std::string code = "ScriptedError",
                                     std::string message = "scripted failure") {
    return {ScriptedOutcomeKind::ErrorStatus, std::move(status), std::move(code), std::move(message), 0};
  }
  static ScriptedOutcome Empty() { return {ScriptedOutcomeKind::Empty, "", "", "", 0}; }
  static ScriptedOutcome Never() { return {ScriptedOutcomeKind::Never, "", "", "", 0}; }
  static ScriptedOutcome Late(int polls) { return {ScriptedOutcomeKind::Late, "", "", "", polls}; }
  static ScriptedOutcome Throw(std::string what = "scripted exception") {
    return {ScriptedOutcomeKind::Throw, "", std::move(what), "", 0};
  }
};

class CallScript {
 public:
  void Push(const std::string& call, ScriptedOutcome outcome);
  // Queues the same outcome `times` times.
  void Push(const std::string& call, ScriptedOutcome outcome, int times);
  // The next scripted outcome of the call, taken off its queue; nothing when none is queued.
  std::optional<ScriptedOutcome> Next(const std::string& call);
  std::size_t Pending(const std::string& call) const;
  void Clear();

 private:
  std::map<std::string, std::deque<ScriptedOutcome>> queues_;
};

// The script of a stand-in whose calls are answered on a worker thread: every use from the test's
// thread holds the owner's lock, which the worker holds while it takes an outcome.
class LockedCallScript {
 public:
  LockedCallScript(std::mutex& mutex, CallScript& script) : mutex_(mutex), script_(script) {}
  void Push(const std::string& call, ScriptedOutcome outcome) {
    std::lock_guard lock(mutex_);
    script_.Push(call, std::move(outcome));
  }
  void Push(const std::string& call, ScriptedOutcome outcome, int times) {
    std::lock_guard lock(mutex_);
    script_.Push(call, std::move(outcome), times);
  }
  std::size_t Pending(const std::string& call) const {
    std::lock_guard lock(mutex_);
    return script_.Pending(call);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    script_.Clear();
  }

 private:
  std::mutex& mutex_;
  CallScript& script_;
};

}  // namespace sdk
