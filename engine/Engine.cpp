/*
 * Runs the life of game objects and their components, and the frame loop that drives them. An
 * attached component gets Awake and OnEnable at once if its object is active, or when the
 * outermost build scope closes, and then waits in a queue for Start. StepFrame runs the phases in
 * a fixed order, and hook exceptions are logged so that one component can't stop the rest.
 * Destruction is deferred: requests are queued, FlushDestroys runs the closing hooks and marks
 * things dead, and only then is storage freed, which keeps the raw pointers in the engine's lists
 * valid in between.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace engine {

Engine* Engine::current_ = nullptr;

// Engines nest like a stack: the new one becomes current and the destructor puts the previous one
// back, so they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(current_) {
  current_ = this;
}

Engine::~Engine() {
  tearingDown_ = true;
  // Queueing the roots is enough, since QueueDestroy descends to the children. The flush comes
  // before the scheduler is cleared and current_ is restored, so closing hooks still find this
  // engine running.
  for (const auto& object : objects_)
    if (!object->transform()->parent()) QueueDestroy(*object);
  FlushDestroys();
  scheduler_.Clear();
  MainThread::Clear();
  current_ = previous_;
}

Engine& Engine::Current() {
  if (!current_) {
    Log::Error("no engine is running");
    std::terminate();
  }
  return *current_;
}

Engine* Engine::TryCurrent() { return current_; }

void ReportException(const std::string& where, const std::string& objectName) {
  Log::Exception("exception in " + where + " on '" + objectName + "'");
}

// The engine owns the object through a unique_ptr, so the returned pointer survives growth of
// objects_. Objects and components draw their order numbers from one counter, which makes them
// comparable with each other.
GameObject* Engine::NewObject(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject* object = objects_.back().get();
  object->everActive_ = true;
  object->creationOrder_ = ++lastOrder_;
  return object;
}

void Engine::OnAttached(Component& component) {
  components_.push_back(&component);
  component.attachOrder_ = ++lastOrder_;
  index_.Add(component);
  if (buildDepth_ > 0) {
    component.inBuild_ = true;
    buildPending_.push_back(&component);
  } else if (component.gameObject()->activeInHierarchy()) {
    ActivateComponent(component);
  }
}

void Engine::EndBuild() {
  // Inner scopes only lower the depth; the outermost one does the work.
  if (--buildDepth_ > 0) return;
  std::vector<Component*> pending;
  pending.swap(buildPending_);
  // Clear every flag before the first activation, because ActivateComponent ignores flagged
  // components and an early Awake may switch on the object of a later one.
  for (Component* component : pending) component->inBuild_ = false;
  for (Component* component : pending)
    if (component->IsAlive() && component->gameObject()->activeInHierarchy()) ActivateComponent(*component);
}

BuildScope::BuildScope() { Engine::Current().BeginBuild(); }
BuildScope::~BuildScope() { Engine::Current().EndBuild(); }

namespace {
template <typename Call>
void Guarded(Component& component, const char* hook, Call call) {
  try {
    call();
  } catch (const std::exception& e) {
    ReportException(std::string(hook) + " of " + component.TypeName() + ": " + e.what(), component.name());
  } catch (...) {
    ReportException(std::string(hook) + " of " + component.TypeName(), component.name());
  }
}
}  // namespace

// Can be called repeatedly: each flag is set before its hook runs, so a hook that leads back here
// doesn't run twice. Awake needs only an active object, even when the component itself is
// disabled.
void Engine::ActivateComponent(Component& component) {
  if (component.destroyQueued_ || component.inBuild_) return;
  if (!component.awoken_) {
    component.awoken_ = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
  }
  // Checked after Awake, which may have disabled the component or deactivated its object.
  if (!component.enabled_ || component.enabledCalled_ || !component.gameObject()->activeInHierarchy()) return;
  component.enabledCalled_ = true;
  Guarded(component, "OnEnable", [&] { component.OnEnable(); });
  // startQueued_ keeps a component that is disabled and enabled again before its Start from
  // entering the queue twice.
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    pendingStart_.push_back(&component);
  }
}

void Engine::DeactivateComponent(Component& component) {
  // OnDisable is paired with an earlier OnEnable; a component that was never enabled skips the
  // hook but still has its routines stopped.
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
  }
  // Deactivation ends routines for good; re-enabling does not resume them.
  scheduler_.StopAll(component);
}

void Engine::RefreshActive(GameObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf_;
  // An unchanged effective state ends the walk. If a parent turns active but this object has
  // activeSelf_ false, it stays inactive and its whole subtree is left alone.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  // Hooks may change the component list; walk a snapshot of live handles.
  std::vector<Ref<Component>> components;
  components.reserve(object.components_.size());
  for (const auto& component : object.components_) components.emplace_back(component.get());
  for (const auto& ref : components) {
    Component* component = ref.get();
    // A hook may have destroyed a component or flipped the object back; in the latter case the
    // nested call has handled the components and the rest of this pass is stale.
    if (!component || object.activeInHierarchy_ != active) continue;
    if (active)
      ActivateComponent(*component);
    else
      DeactivateComponent(*component);
  }
  const auto children = object.transform_.children();
  for (Transform* child : children) RefreshActive(*child->gameObject(), object.activeInHierarchy_);
}

// Marks the whole subtree at once, which stops ActivateComponent from waking anything in it.
// Children are pushed before their parent: for R with child C the queue is C, R, so C's closing
// hooks run first.
void Engine::QueueDestroy(GameObject& object) {
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  for (const auto& component : object.components_) component->destroyQueued_ = true;
  for (Transform* child : object.transform_.children()) QueueDestroy(*child->gameObject());
  destroyQueue_.push_back(&object);
}

void Engine::QueueDestroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.push_back(&component);
}

// The liveness check makes a second request harmless, as when a component is queued by itself and
// also goes with its object. Hooks run before MarkDead, so they still see a live component, and
// OnDestroy is skipped if Awake never ran.
void Engine::DestroyComponentNow(Component& component) {
  if (!component.IsAlive()) return;
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
  }
  scheduler_.StopAll(component);
  if (component.awoken_) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
  index_.Remove(component);
  component.MarkDead();
}

void Engine::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  const auto components = object.components_.size();
  for (std::size_t i = 0; i < components && i < object.components_.size(); ++i)
    DestroyComponentNow(*object.components_[i]);
  // A copy is needed, because each child's DestroyNow removes it from this object's list.
  const auto children = object.transform_.children();
  for (Transform* child : children) DestroyNow(*child->gameObject());
  // The parent may outlive this object and would otherwise keep a pointer to freed memory.
  if (Transform* parent = object.transform_.parent()) parent->RemoveChild(&object.transform_);
  object.transform_.parent_ = nullptr;
  object.MarkDead();
}

void Engine::FlushDestroys() {
  bool any = false;
  // OnDestroy hooks may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    any = true;
    // Swapping gives hooks an empty queue to push to while this batch is walked; the next round
    // picks up what they add.
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* component : components) {
      // Remember the owner so that the dead component can be dropped from its list below.
      if (component->IsAlive()) trimmedObjects_.push_back(component->gameObject());
      DestroyComponentNow(*component);
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    for (GameObject* object : objects) DestroyNow(*object);
  }
  if (!any) return;
  index_.Compact();
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  // These sweeps must come before the erases on the owning lists below: the predicate reads each
  // component, so its memory has to exist still.
  components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
  buildPending_.erase(std::remove_if(buildPending_.begin(), buildPending_.end(), dead), buildPending_.end());
  // Only an object that lost a component of its own keeps dead ones in its list; a destroyed object
  // goes with its list.
  for (GameObject* object : trimmedObjects_) {
    if (!object->IsAlive()) continue;
    auto& list = object->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return !c->IsAlive(); }), list.end());
  }
  trimmedObjects_.clear();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->IsAlive(); }),
                 objects_.end());
}

void Engine::ActivateScene(int buildIndex) {
  const auto it = scenes_.registry.find(buildIndex);
  // persistent_ counts on roots only: children of a persistent root stay with it, while a
  // persistent child of an ordinary root is destroyed.
  for (const auto& object : objects_)
    if (!object->transform()->parent() && !object->persistent_) QueueDestroy(*object);
  // Flushing here lets the old scene's closing hooks finish, with the old activeIndex, before
  // anything new is built.
  FlushDestroys();
  scenes_.activeIndex = buildIndex;
  if (it == scenes_.registry.end()) {
    Log::Error("scene " + std::to_string(buildIndex) + " is not in the scene table");
  } else if (it->second.build) {
    // Declared outside the try, so after a failed build the scope still closes and activates
    // whatever was attached. It closes before loaded is invoked, so listeners find components
    // already awake.
    BuildScope scope;
    try {
      it->second.build();
    } catch (const std::exception& e) {
      ReportException(std::string("scene build: ") + e.what(), it->second.name);
    }
  }
  scenes_.loaded.Invoke(buildIndex);
}

template <typename Hook>
void Engine::ForEachLive(Hook hook, const char* hookName) {
  // Components added during the pass have not started, so the count taken here is enough.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    // Read at each turn, so a component disabled by an earlier hook in the same pass is skipped.
    if (!component->started_ || !component->enabledCalled_) continue;
    try {
      hook(*component);
    } catch (const std::exception& e) {
      ReportException(std::string(hookName) + " of " + component->TypeName() + ": " + e.what(), component->name());
    } catch (...) {
      ReportException(std::string(hookName) + " of " + component->TypeName(), component->name());
    }
  }
}

void Engine::RunStarts() {
  pendingStartScratch_.clear();
  // Components enabled by a Start hook land in the emptied queue and wait for the next frame.
  // Swapping also reuses the two buffers.
  pendingStartScratch_.swap(pendingStart_);
  for (Component* component : pendingStartScratch_) {
    if (!component->IsAlive()) continue;
    // Cleared before the enabled check, so a component disabled while waiting can be queued again
    // by its next OnEnable.
    component->startQueued_ = false;
    if (component->started_ || !component->enabledCalled_) continue;
    component->started_ = true;
    Guarded(*component, "Start", [&] { component->Start(); });
  }
  pendingStartScratch_.clear();
}

// Turns uneven frame time into whole steps and carries the remainder: with a step of 0.02, a frame
// of 0.05 runs two steps and leaves 0.01. The 1e-9 absorbs rounding that would delay a step by a
// frame.
void Engine::RunFixedSteps(float scaledDt) {
  const double step = time_.fixedDeltaTime;
  time_.fixedAccumulator += scaledDt;
  int steps = 0;
  const float frameDelta = time_.deltaTime;
  while (time_.fixedAccumulator + 1e-9 >= step && steps < time_.maxFixedStepsPerFrame) {
    time_.fixedAccumulator -= step;
    ++steps;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    // Hooks read the fixed step as deltaTime here; the frame's own value is restored after each
    // step.
    time_.deltaTime = time_.fixedDeltaTime;
    input_.BeginFixedStep();
    ForEachLive([](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
    scheduler_.RunAfterFixedStep();
    input_.EndFixedStep();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // A long stall drops the steps past the cap instead of spiralling.
  if (time_.fixedAccumulator + 1e-9 >= step) time_.fixedAccumulator = std::fmod(time_.fixedAccumulator, step);
  // The tolerance can let a step take slightly more than was there.
  if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

void Engine::StepFrame(float dt) {
  if (paused_) return;
  // A negative dt counts as 0 and a long one is cut to the maximum, so even the unscaled time can
  // run behind real time.
  const float unscaled = std::clamp(dt, 0.0f, time_.maximumDeltaTime);
  const float scaled = unscaled * time_.timeScale;
  ++time_.frameCount;
  time_.unscaledDeltaTime = unscaled;
  time_.unscaledTime += unscaled;
  time_.deltaTime = scaled;
  time_.time += scaled;

  // 1. input, work from other threads, scene activation
  input_.BeginFrame();
  MainThread::Drain();
  // A negative index means no scene is due. Activation precedes RunStarts, so the new scene's
  // components get Start and Update in this same frame.
  if (const int index = scenes_.Advance(); index >= 0) {
    ActivateScene(index);
    scenes_.MarkDone();
  }
  // 2. Start
  RunStarts();
  // 3. fixed steps
  RunFixedSteps(scaled);
  // 4. Update
  ForEachLive([](Component& c) { c.Update(); }, "Update");
  // 5. delayed calls, then routines waiting on frames, time or a predicate
  scheduler_.RunInvokes();
  scheduler_.RunFrameWaits();
  // 6. the kits
  for (std::size_t i = 0; i < kitSteps_.size(); ++i) kitSteps_[i].second(scaled, unscaled);
  // 7. LateUpdate
  ForEachLive([](Component& c) { c.LateUpdate(); }, "LateUpdate");
  // 8. deferred destroys
  FlushDestroys();
  // 9. end of frame
  scheduler_.RunEndOfFrame();
  // Now and then the stored settings' -wal is copied into their file, between frames' work.
  sinceSettingsCheckpoint_ += unscaled;
  // Counted in unscaled time, so a timeScale of 0 doesn't hold the checkpoint back.
  if (sinceSettingsCheckpoint_ >= kSettingsCheckpointSeconds) {
    sinceSettingsCheckpoint_ = 0;
    Prefs::Checkpoint();
  }
}

// The id, not the position, identifies a step, since removing one shifts those behind it.
int Engine::AddKitStep(KitStep step) {
  kitSteps_.emplace_back(++lastKitStepId_, std::move(step));
  return lastKitStepId_;
}

void Engine::RemoveKitStep(int id) {
  kitSteps_.erase(std::remove_if(kitSteps_.begin(), kitSteps_.end(), [id](const auto& k) { return k.first == id; }),
                  kitSteps_.end());
}

void Engine::SetApplicationPause(bool paused) {
  paused_ = paused;
  // A paused app may be ended by the system without another word.
  if (paused) Prefs::Checkpoint();
  // Components attached by these hooks lie past the count and aren't told; the second bound guards
  // against a list that shrinks meanwhile.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* component = components_[i];
    if (component->IsAlive() && component->enabledCalled_)
      Guarded(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
  }
}

void Engine::SendApplicationQuit() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* component = components_[i];
    // Reaches enabled components even if their Start hasn't run yet.
    if (component->IsAlive() && component->enabledCalled_)
      Guarded(*component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
  }
}

}  // namespace engine
