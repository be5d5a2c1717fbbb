#pragma once
// Live components listed by the types they are looked up as, so FindObjectOfType<T> costs what it
// finds, not what the scene holds. A type's list is made on its first lookup (one scan) and kept from
// then on as components are attached and destroyed. Lists keep the scene search order: objects in
// creation order, and on each object its components in the order they were added.
//
// Whether a component is a T depends only on its dynamic type, so each pair (dynamic type, looked-up
// type) is tested once and remembered.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

class ComponentIndex {
 public:
  struct Entry {
    Component* component;  // null once destroyed, until the list is compacted
    void* typed;           // the component as the looked-up type
    std::uint64_t objectOrder;
    std::uint64_t componentOrder;
  };
  using Caster = void* (*)(Component*);

  // The list for one looked-up type (made now if this is the type's first lookup).
  template <typename T>
  const std::vector<Entry>& Of() {
    return ListFor(TypeId<T>(), [](Component* c) -> void* { return dynamic_cast<T*>(c); });
  }

  // `objects` is the engine's object list in creation order, scanned once per looked-up type.
  explicit ComponentIndex(const std::vector<std::unique_ptr<GameObject>>& objects) : objects_(objects) {}

  void Add(Component& component);
  void Remove(Component& component);
  // Drops the entries of destroyed components (end of the destroy phase).
  void Compact();

 private:
  struct List {
    bool made = false;
    bool dirty = false;
    Caster caster = nullptr;
    std::vector<Entry> entries;
  };
  // Per dynamic type: for each looked-up type id, 0 unknown, 1 no, 2 yes.
  using Answers = std::vector<std::uint8_t>;

  template <typename T>
  static int TypeId() {
    static const int id = NextTypeId();
    return id;
  }
  static int NextTypeId();

  const std::vector<Entry>& ListFor(int id, Caster caster);
  bool Matches(Component& component, int id, Answers& answers);
  Answers& AnswersFor(Component& component);
  static void Insert(std::vector<Entry>& entries, const Entry& entry);

  const std::vector<std::unique_ptr<GameObject>>& objects_;
  std::vector<List> lists_;
  std::vector<int> madeIds_;
  std::unordered_map<std::type_index, Answers> answers_;
};

}  // namespace engine
