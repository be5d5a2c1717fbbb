#pragma once
// One running engine: the objects of the loaded scenes, the frame, the routines, time, input and
// scenes. Exactly one is current at a time (the program's, or a test's fresh one); the static facades
// (Time, Input, SceneManager, Resources, Find...) talk to the current engine.
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentIndex.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // Runs one frame covering `dt` seconds of unscaled time (see engine/README.md for the order).
  void StepFrame(float dt);
  // Sends OnApplicationPause to every live component. While paused, frames do not run.
  void SetApplicationPause(bool paused);
  bool applicationPaused() const { return paused_; }
  // The engine is being destroyed: the destroy hooks now run for the whole program's end, not for a
  // scene change.
  bool tearingDown() const { return tearingDown_; }
  // Sends OnApplicationQuit to every live component.
  void SendApplicationQuit();

  // Hook for the engine kits (tweens, skeletons, animators): stepped after the routine phase with
  // (scaled dt, unscaled dt).
  using KitStep = std::function<void(float, float)>;
  int AddKitStep(KitStep step);
  void RemoveKitStep(int id);

  // Objects in creation order (the scene search order), including those queued for destruction.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::size_t objectCount() const { return objects_.size(); }
  // Live components by looked-up type (the Find lookups below).
  ComponentIndex& index() { return index_; }

  Scheduler& scheduler() { return scheduler_; }
  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  SceneState& scenes() { return scenes_; }

  // Immediate destruction of everything not persistent (scene unload), then the build.
  void ActivateScene(int buildIndex);
  // Runs phase 8 now (used by the harness between frames).
  void FlushDestroys();

  // Build scopes (see engine::BuildScope).
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);

  GameObject* NewObject(std::string name);
  void OnAttached(Component& component);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void RefreshActive(GameObject& object, bool parentActive);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RunStarts();
  void RunFixedSteps(float scaledDt);
  template <typename Hook>
  void ForEachLive(Hook hook, const char* hookName);

  static Engine* current_;
  Engine* previous_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  ComponentIndex index_{objects_};
  std::uint64_t lastOrder_ = 0;
  std::vector<Component*> components_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingStartScratch_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  // Objects whose components were destroyed one by one in this flush.
  std::vector<GameObject*> trimmedObjects_;
  std::vector<Component*> buildPending_;
  std::vector<std::pair<int, KitStep>> kitSteps_;
  int lastKitStepId_ = 0;
  int buildDepth_ = 0;
  bool paused_ = false;
  bool tearingDown_ = false;
  static constexpr float kSettingsCheckpointSeconds = 180;
  float sinceSettingsCheckpoint_ = 0;
  TimeState time_;
  InputState input_;
  SceneState scenes_;
  Scheduler scheduler_{*this};
};

// Reports an exception that escaped a hook or a routine; the frame goes on.
void ReportException(const std::string& where, const std::string& objectName);

// ---- Lookups over the current engine -------------------------------------------------------------

// Visits the live components that are a T, in the scene search order (objects in creation order, and
// on each its components in the order they were added); `visit` returns false to stop. It must not add
// or destroy components.
template <typename T, typename Visit>
void ForEachObjectOfType(bool includeInactive, Visit visit) {
  for (const ComponentIndex::Entry& entry : Engine::Current().index().Of<T>()) {
    if (!entry.component) continue;
    if (!includeInactive && !entry.component->gameObject()->activeInHierarchy()) continue;
    if (!visit(static_cast<T*>(entry.typed))) return;
  }
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachObjectOfType<T>(includeInactive, [&](T* typed) {
    found = typed;
    return false;
  });
  return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  ForEachObjectOfType<T>(includeInactive, [&](T* typed) {
    found.push_back(typed);
    return true;
  });
  return found;
}

template <typename T>
std::size_t CountObjectsOfType(bool includeInactive = false) {
  std::size_t count = 0;
  ForEachObjectOfType<T>(includeInactive, [&](T*) {
    ++count;
    return true;
  });
  return count;
}

// The singleton pattern: the cached component while it lives, else the first live one in the loaded
// scenes (subclasses included), else null. It never creates one.
template <typename T>
T* CachedInstance(Ref<T>& cache) {
  if (T* cached = cache.get()) return cached;
  if (!Engine::TryCurrent()) return nullptr;
  cache = FindObjectOfType<T>();
  return cache.get();
}

}  // namespace engine
