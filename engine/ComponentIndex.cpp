/*
 * Keeps, for each type that has been looked up, a sorted list of the live components that match
 * it. ListFor builds a list with one scan of the objects; from then on Add inserts into the lists
 * already made, Remove blanks entries and Compact erases the blanks. Matches remembers the cast
 * result per dynamic type, so a repeated test is only an array read. The reference ListFor returns
 * points into lists_, so a first lookup of another type can invalidate it.
 */
#include "engine/ComponentIndex.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

bool Before(const ComponentIndex::Entry& a, const ComponentIndex::Entry& b) {
  if (a.objectOrder != b.objectOrder) return a.objectOrder < b.objectOrder;
  return a.componentOrder < b.componentOrder;
}

constexpr std::uint8_t kUnknown = 0, kNo = 1, kYes = 2;

}  // namespace

int ComponentIndex::NextTypeId() {
  static int next = 0;
  return next++;
}

ComponentIndex::Answers& ComponentIndex::AnswersFor(Component& component) {
  return answers_[std::type_index(typeid(component))];
}

bool ComponentIndex::Matches(Component& component, int id, Answers& answers) {
  // Ids are handed out as new types are looked up, so an older answer row can be shorter than the
  // id asked for.
  if (answers.size() <= static_cast<std::size_t>(id)) answers.resize(id + 1, kUnknown);
  if (answers[id] == kUnknown) answers[id] = lists_[id].caster(&component) ? kYes : kNo;
  return answers[id] == kYes;
}

void ComponentIndex::Insert(std::vector<Entry>& entries, const Entry& entry) {
  // Nearly always the newest component of the newest object: it goes last.
  if (entries.empty() || Before(entries.back(), entry)) {
    entries.push_back(entry);
    return;
  }
  entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, Before), entry);
}

const std::vector<ComponentIndex::Entry>& ComponentIndex::ListFor(int id, Caster caster) {
  if (lists_.size() <= static_cast<std::size_t>(id)) lists_.resize(id + 1);
  List& list = lists_[id];
  if (list.made) return list.entries;
  list.made = true;
  // Must be set before the scan, because Matches calls the caster through the list.
  list.caster = caster;
  madeIds_.push_back(id);
  for (const auto& object : objects_) {
    if (!object->IsAlive()) continue;
    for (const auto& component : object->components()) {
      if (!component->IsAlive() || !Matches(*component, id, AnswersFor(*component))) continue;
      list.entries.push_back({component.get(), caster(component.get()), object->creationOrder(),
                              component->attachOrder()});
    }
  }
  return list.entries;
}

void ComponentIndex::Add(Component& component) {
  if (madeIds_.empty()) return;
  Answers& answers = AnswersFor(component);
  for (const int id : madeIds_) {
    if (!Matches(component, id, answers)) continue;
    List& list = lists_[id];
    Insert(list.entries, {&component, list.caster(&component), component.gameObject()->creationOrder(),
                          component.attachOrder()});
  }
}

// Call it while the component is whole and still on its object: typeid picks its answer row, and
// gameObject() gives half of the search key.
void ComponentIndex::Remove(Component& component) {
  if (madeIds_.empty()) return;
  Answers& answers = AnswersFor(component);
  const Entry key{&component, nullptr, component.gameObject()->creationOrder(), component.attachOrder()};
  for (const int id : madeIds_) {
    if (!Matches(component, id, answers)) continue;
    List& list = lists_[id];
    const auto it = std::lower_bound(list.entries.begin(), list.entries.end(), key, Before);
    // The entry can be absent, for instance when the list was made after the component had stopped
    // being alive.
    if (it == list.entries.end() || it->component != &component) continue;
    // Cleared now, dropped at the end of the destroy phase: a scene unload removes thousands at once.
    it->component = nullptr;
    // The order fields stay in place, so binary searches still work across blanked entries until
    // Compact runs.
    it->typed = nullptr;
    list.dirty = true;
  }
}

void ComponentIndex::Compact() {
  for (const int id : madeIds_) {
    List& list = lists_[id];
    if (!list.dirty) continue;
    list.entries.erase(std::remove_if(list.entries.begin(), list.entries.end(),
                                      [](const Entry& e) { return e.component == nullptr; }),
                       list.entries.end());
    list.dirty = false;
  }
}

}  // namespace engine
