#pragma once
// Handlers by name: buttons, the back key, tutorial steps, animation events and delayed calls name a
// public member function. Each component type lists its own in a table (name -> member function),
// with no argument or one text argument, and chains to its base class's table:
//
//   const engine::HandlerTable& Popup_Store::Handlers() const {
//     static const auto table = engine::MakeHandlers<Popup_Store>(
//         {{"Exit", &Popup_Store::Exit}, {"Buy", &Popup_Store::Buy}}, &PopupManager::Handlers());
//     return table;
//   }
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Component;

class HandlerTable {
 public:
  using Call = std::function<void(Component&, const std::string&)>;
  struct Entry {
    std::string name;
    Call call;
  };

  HandlerTable() = default;
  HandlerTable(std::vector<Entry> entries, const HandlerTable* base) : entries_(std::move(entries)), base_(base) {}

  const Call* Find(std::string_view name) const {
    for (const HandlerTable* table = this; table; table = table->base_)
      for (const auto& entry : table->entries_)
        if (entry.name == name) return &entry.call;
    return nullptr;
  }

  static const HandlerTable& Empty() {
    static const HandlerTable empty;
    return empty;
  }

 private:
  std::vector<Entry> entries_;
  const HandlerTable* base_ = nullptr;
};

template <typename T>
struct HandlerEntry {
  const char* name;
  std::variant<void (T::*)(), void (T::*)(const std::string&)> function;
};

template <typename T>
HandlerTable MakeHandlers(std::initializer_list<HandlerEntry<T>> entries, const HandlerTable* base = nullptr) {
  std::vector<HandlerTable::Entry> built;
  built.reserve(entries.size());
  for (const auto& entry : entries) {
    HandlerTable::Call call;
    if (auto plain = std::get_if<void (T::*)()>(&entry.function)) {
      auto member = *plain;
      call = [member](Component& target, const std::string&) { (static_cast<T&>(target).*member)(); };
    } else {
      auto member = std::get<void (T::*)(const std::string&)>(entry.function);
      call = [member](Component& target, const std::string& text) { (static_cast<T&>(target).*member)(text); };
    }
    built.push_back({entry.name, std::move(call)});
  }
  return HandlerTable(std::move(built), base);
}

}  // namespace engine
