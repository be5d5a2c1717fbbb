/*
 * Keeps the recorded events, the subscribers and the threads of dependency checks in one
 * process-wide state behind one mutex. The logging calls all end in one append, which stores an
 * event whether or not collection is enabled. A check picks its answer on the calling thread and
 * delivers it on a new one, which stays in the state until it is joined. Continuations and
 * subscribers run with the mutex released, so they may call back into the service.
 */
#include "sdk/analytics/EventAnalytics.h"

#include <mutex>
#include <optional>

namespace sdk {
namespace {

struct State {
  std::mutex mutex;
  std::vector<std::thread> checks;
  std::thread::id continuationThread;
  bool collection = false;
  std::vector<AnalyticsEvent> events;
  std::vector<std::function<void(const PushMessage&)>> messageHandlers;
  std::vector<std::function<void(const std::string&)>> tokenHandlers;
  CallScript script;

  // A check still answering at exit is waited for: a running thread may not be dropped.
  ~State() {
    for (auto& check : checks)
      if (check.joinable()) check.join();
  }
};

// Built on first use, so another file's static initialiser can already call the service; the
// language makes that first construction thread-safe.
State& S() {
  static State state;
  return state;
}

void Record(AnalyticsEvent event) {
  std::lock_guard lock(S().mutex);
  S().events.push_back(std::move(event));
}

}  // namespace

// The script is asked on the calling thread, before any thread starts, so checks made one after
// another take their scripted outcomes in call order.
void EventAnalytics::CheckAndFixDependenciesAsync(std::function<void(const std::string&)> continuation) {
  std::optional<ScriptedOutcome> outcome;
  {
    std::lock_guard lock(S().mutex);
    outcome = S().script.Next("CheckDependencies");
  }
  // No thread is started here, so `WaitForChecks()` has nothing to wait for and does not hang on
  // this check.
  if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return;
  // Only an Answer with text replaces the status; no outcome, an empty Answer or another kind
  // gives "available".
  const std::string status =
      outcome && outcome->kind == ScriptedOutcomeKind::Answer && !outcome->message.empty() ? outcome->message
                                                                                           : "available";
  // Held while the thread is stored: the new thread needs the same mutex first, so it cannot go on
  // before the list holds it.
  std::lock_guard lock(S().mutex);
  S().checks.emplace_back([continuation = std::move(continuation), status] {
    {
      // Set before the continuation runs, so the continuation already finds its own thread in
      // `LastContinuationThread()`.
      std::lock_guard inner(S().mutex);
      S().continuationThread = std::this_thread::get_id();
    }
    if (continuation) continuation(status);
  });
}

void EventAnalytics::WaitForChecks() {
  std::vector<std::thread> checks;
  {
    std::lock_guard lock(S().mutex);
    // The threads are moved out so that they are joined without the mutex, which each of them
    // still has to take; joining under it would deadlock. Call this from outside a continuation,
    // as a thread cannot join itself.
    checks.swap(S().checks);
  }
  for (auto& check : checks) check.join();
}

std::thread::id EventAnalytics::LastContinuationThread() {
  std::lock_guard lock(S().mutex);
  return S().continuationThread;
}

void EventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(S().mutex);
  S().collection = enabled;
}

bool EventAnalytics::CollectionEnabled() {
  std::lock_guard lock(S().mutex);
  return S().collection;
}

void EventAnalytics::LogEvent(const std::string& name) { Record({name, {}}); }
void EventAnalytics::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  Record({name, {{parameter, value}}});
}
void EventAnalytics::LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
  Record({name, {{parameter, value}}});
}
void EventAnalytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
  Record({name, {{parameter, value}}});
}
void EventAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  Record({name, parameters});
}

std::vector<AnalyticsEvent> EventAnalytics::Events() {
  std::lock_guard lock(S().mutex);
  return S().events;
}

void EventAnalytics::SubscribeMessageReceived(std::function<void(const PushMessage&)> handler) {
  std::lock_guard lock(S().mutex);
  S().messageHandlers.push_back(std::move(handler));
}

void EventAnalytics::SubscribeTokenReceived(std::function<void(const std::string&)> handler) {
  std::lock_guard lock(S().mutex);
  S().tokenHandlers.push_back(std::move(handler));
}

void EventAnalytics::RaiseMessage(const PushMessage& message) {
  std::vector<std::function<void(const PushMessage&)>> handlers;
  {
    std::lock_guard lock(S().mutex);
    // Handlers run from a copy, so one may subscribe another without deadlock; the newcomer first
    // hears the next message.
    handlers = S().messageHandlers;
  }
  for (auto& handler : handlers) handler(message);
}

void EventAnalytics::RaiseToken(const std::string& token) {
  std::vector<std::function<void(const std::string&)>> handlers;
  {
    std::lock_guard lock(S().mutex);
    handlers = S().tokenHandlers;
  }
  for (auto& handler : handlers) handler(token);
}

CallScript& EventAnalytics::Script() { return S().script; }

void EventAnalytics::ClearEvents() {
  std::lock_guard lock(S().mutex);
  S().events.clear();
}

void EventAnalytics::ResetForTests() {
  // Comes before the lock because it takes the same non-recursive mutex, and first so that no late
  // check writes its thread id after the clearing.
  WaitForChecks();
  std::lock_guard lock(S().mutex);
  S().continuationThread = {};
  S().collection = false;
  S().events.clear();
  S().messageHandlers.clear();
  S().tokenHandlers.clear();
  S().script.Clear();
}

}  // namespace sdk
