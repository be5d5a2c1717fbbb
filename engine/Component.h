#pragma once
// Base of every behaviour on a game object. Override the hooks you need; the engine calls them in the
// frame order written in engine/README.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handlers.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  // The type's name, for log lines.
  std::string TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Destroy was called on it (or its object) and it goes at the end of the frame.
  bool IsDestroyQueued() const;
  // Rank among the engine's components by when they were added (their order on one object).
  std::uint64_t attachOrder() const { return attachOrder_; }

  // The handlers this type offers by name (see engine/Handlers.h).
  virtual const HandlerTable& Handlers() const { return HandlerTable::Empty(); }

  // Routines: runs the routine at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  std::size_t RunningRoutineCount() const { return routines_.size(); }

  // Delayed calls of a handler by name, on game time. They survive deactivation and end with the object.
  void Invoke(std::string handlerName, float seconds);
  void CancelInvoke(std::string_view handlerName);
  void CancelInvoke();
  bool IsInvoking(std::string_view handlerName) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  std::uint64_t attachOrder_ = 0;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyQueued_ = false;
  bool inBuild_ = false;  // made inside a build scope; its Awake waits for the scope's end
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

// Calls a handler by name on a component. False (and one log line) when the component is gone or has
// no handler of that name; an exception inside the handler is caught and logged.
bool CallHandler(Component* target, std::string_view handlerName, const std::string& argument = {});
template <typename T>
bool CallHandler(const Ref<T>& target, std::string_view handlerName, const std::string& argument = {}) {
  return CallHandler(static_cast<Component*>(target.get()), handlerName, argument);
}

}  // namespace engine
