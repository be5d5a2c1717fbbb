#pragma once
// One event of the cross-promotion client. The library raises it on its own thread while the game
// adds and removes handlers on the main thread, so the handler list is an immutable snapshot,
// replaced by compare-and-swap.
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <typename... Args>
class KRVMClientEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    const int id = nextId_.fetch_add(1) + 1;
    Update([&](List& list) { list.push_back({id, handler}); });
    return id;
  }
  void Remove(int id) {
    Update([&](List& list) { std::erase_if(list, [id](const Entry& entry) { return entry.id == id; }); });
  }
  bool Empty() const {
    const auto list = handlers_.load();
    return !list || list->empty();
  }
  // Every handler of the snapshot taken now; true when there was at least one.
  bool Raise(Args... args) const {
    const auto list = handlers_.load();
    if (!list || list->empty()) return false;
    for (const Entry& entry : *list) entry.handler(args...);
    return true;
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <typename Change>
  void Update(Change change) {
    auto current = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>(current ? *current : List{});
      change(*next);
      std::shared_ptr<const List> replacement = std::move(next);
      if (handlers_.compare_exchange_weak(current, replacement)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> handlers_;
  std::atomic<int> nextId_{0};
};
