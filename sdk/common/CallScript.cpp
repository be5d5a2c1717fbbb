/*
 * Keeps a first-in, first-out queue of outcomes per call name. It does no locking itself.
 */
#include "sdk/common/CallScript.h"

namespace sdk {

void CallScript::Push(const std::string& call, ScriptedOutcome outcome) { queues_[call].push_back(std::move(outcome)); }

// Zero or negative `times` queues nothing and creates no entry.
void CallScript::Push(const std::string& call, ScriptedOutcome outcome, int times) {
  for (int i = 0; i < times; ++i) queues_[call].push_back(outcome);
}

std::optional<ScriptedOutcome> CallScript::Next(const std::string& call) {
  if (queues_.empty()) return std::nullopt;  // the common case: nothing scripted at all
  auto it = queues_.find(call);
  if (it == queues_.end() || it->second.empty()) return std::nullopt;
  ScriptedOutcome outcome = std::move(it->second.front());
  it->second.pop_front();
  // Dropping the emptied queue lets the quick check at the top of Next succeed again once all
  // outcomes are used.
  if (it->second.empty()) queues_.erase(it);
  return outcome;
}

std::size_t CallScript::Pending(const std::string& call) const {
  auto it = queues_.find(call);
  return it == queues_.end() ? 0 : it->second.size();
}

void CallScript::Clear() { queues_.clear(); }

}  // namespace sdk
