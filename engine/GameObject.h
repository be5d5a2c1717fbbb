#pragma once
// A named object in the scene: tag, layer, active flag, a Transform and components. The scene owns
// it; hold it through engine::Ref. Destroy takes effect at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  // Makes an object in the running engine, active and at the root.
  static GameObject* Create(std::string name = "GameObject");
  // Makes a child object under `parent` with local position 0 and scale 1.
  static GameObject* Create(std::string name, Transform* parent);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Destroy was called on it and it goes at the end of the frame.
  bool IsDestroyQueued() const { return destroyQueued_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  // Kept across scene loads; only a root object can be persistent.
  bool persistent() const { return persistent_; }
  // True from Destroy until the object is gone at the end of the frame.
  bool destroyQueued() const { return destroyQueued_; }
  // Rank among the engine's objects by creation (the scene search order).
  std::uint64_t creationOrder() const { return creationOrder_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed) found.push_back(typed);
    return found;
  }
  // Searches this object, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (Transform* child : transform_.children())
      if (auto* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // Searches this object, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* object = this; object;
         object = object->transform_.parent() ? object->transform_.parent()->gameObject() : nullptr)
      if (auto* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the handler on every component that has it; true when at least one had it.
  // A missing handler is silently ignored.
  bool SendMessage(std::string_view handlerName, const std::string& argument = {});

  // Lookups over the running engine's objects (active ones only, as the scene search does).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  explicit GameObject(Engine& engine, std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed) found.push_back(typed);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren(found, includeInactive);
  }

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyQueued_ = false;
  bool everActive_ = false;
  std::uint64_t creationOrder_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// Queues the object (with its children) or the component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after `seconds` of game time.
void Destroy(GameObject* object, float seconds);
// Keeps a root object (and everything under it) across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
