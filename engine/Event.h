#pragma once
// A list of listeners that can be added and removed while the event is being raised.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Id Add(Listener listener) {
    const Id id = ++lastId_;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void Remove(Id id) {
    for (auto& entry : listeners_)
      if (entry.id == id) entry.removed = true;
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (auto& entry : listeners_) entry.removed = true;
    if (depth_ == 0) Compact();
  }
  std::size_t Count() const {
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                  [](const Entry& e) { return !e.removed; }));
  }
  // Listeners added while raising are not called until the next raise.
  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].removed) continue;
      Listener copy = listeners_[i].listener;  // the listener may remove itself
      copy(args...);
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct Entry {
    Id id;
    Listener listener;
    bool removed = false;
  };
  void Compact() {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.removed; }),
                     listeners_.end());
  }
  std::vector<Entry> listeners_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
