#pragma once
// The components a kit steps each frame (skeletons, animators): registered on Awake, dropped when
// destroyed, stepped only while active and enabled. Components made during a step wait for the next.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class ComponentRegistry {
 public:
  void Register(T* component) {
    if (std::find(items_.begin(), items_.end(), component) == items_.end()) items_.push_back(component);
  }
  void Unregister(T* component) { items_.erase(std::remove(items_.begin(), items_.end(), component), items_.end()); }
  void Step(float dt) {
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n && i < items_.size(); ++i)
      if (T* item = items_[i]; item->isActiveAndEnabled()) item->Step(dt);
  }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
