/*
 * Implements scene objects and their components, with lifetime and activation handed to the
 * engine. An object enters the engine through NewObject, gains components through Attach, and
 * leaves through the engine's destroy queue. Code here changes its own flags first and then calls
 * the engine, which works out the consequences. The static lookups scan the current engine's
 * object list in creation order. Handler calls by name go through each component's table, and
 * exceptions from them are reported instead of reaching the caller.
 */
#include "engine/GameObject.h"

#include <cxxabi.h>

#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Engine::Current().NewObject(std::move(name)); }

// The object first exists as a root and is then moved under the parent; a null parent leaves it at
// the root.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* object = Create(std::move(name));
  if (parent) object->transform()->SetParent(parent, false);
  return object;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The object's own flag changes even under an inactive parent, but then false is passed down and
  // the object stays inactive in the hierarchy. A root has no parent and counts as having an
  // active one.
  const Transform* parent = transform_.parent();
  engine_.RefreshActive(*this, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* child : transform_.children()) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The reference stays valid after the move, since only the owning pointer moves. Owner and list
  // entry are set before the engine is told, so code run from OnAttached can already reach the
  // object and find the component on it.
  Component& added = *component;
  added.gameObject_ = this;
  components_.push_back(std::move(component));
  engine_.OnAttached(added);
}

bool GameObject::SendMessage(std::string_view handlerName, const std::string& argument) {
  bool found = false;
  // Handlers may add or destroy components, which would upset a loop over components_ itself. The
  // snapshot holds Refs, so a component gone by its turn is skipped, and one added meanwhile is
  // not called.
  std::vector<Ref<Component>> targets;
  targets.reserve(components_.size());
  for (const auto& component : components_) targets.emplace_back(component.get());
  for (const auto& target : targets) {
    Component* component = target.get();
    if (!component) continue;
    if (const auto* call = component->Handlers().Find(handlerName)) {
      // Set before the call, so a handler that throws still counts as found.
      found = true;
      try {
        (*call)(*component, argument);
      } catch (const std::exception& e) {
        ReportException("handler " + std::string(handlerName) + ": " + e.what(), name_);
      } catch (...) {
        ReportException("handler " + std::string(handlerName), name_);
      }
    }
  }
  return found;
}

// A plain name matches an active object at any depth. A path starts at a root:
// "Canvas/Panel/Title" needs a root named "Canvas", whose transform then looks up "Panel/Title".
// If that fails or gives an inactive object, the scan goes on to later roots of the same name.
GameObject* GameObject::Find(std::string_view name) {
  const auto slash = name.find('/');
  const std::string_view rootName = name.substr(0, slash);
  for (const auto& object : Engine::Current().objects()) {
    if (!object->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) {
      if (object->name() == name) return object.get();
    } else if (!object->transform()->parent() && object->name() == rootName) {
      if (Transform* found = object->transform()->Find(name.substr(slash + 1));
          found && found->gameObject()->activeInHierarchy())
        return found->gameObject();
    }
  }
  return nullptr;
}

// When several active objects share the tag, the earliest created wins.
GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& object : Engine::Current().objects())
    if (object->activeInHierarchy() && object->tag_ == tag) return object.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (const auto& object : Engine::Current().objects())
    if (object->activeInHierarchy() && object->tag_ == tag) found.push_back(object.get());
  return found;
}

// ---- Component ---------------------------------------------------------------------------------

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates the text with malloc, so it is copied into the string and then freed
  // here. On failure the mangled name is returned.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string result = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return result;
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

// Also true when only the owning object is queued. The null check covers a component that has not
// been attached yet.
bool Component::IsDestroyQueued() const { return destroyQueued_ || (gameObject_ && gameObject_->IsDestroyQueued()); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine& engine = gameObject_->engine_;
  // The flag is already stored, but no hook runs while the object is inactive or the component has
  // not awoken.
  if (!gameObject_->activeInHierarchy() || !awoken_) return;
  if (enabled) {
    engine.ActivateComponent(*this);
  } else if (enabledCalled_) {
    // Cleared before the hook, so it stays cleared even if OnDisable throws.
    enabledCalled_ = false;
    try {
      OnDisable();
    } catch (const std::exception& e) {
      ReportException(std::string("OnDisable: ") + e.what(), name());
    }
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return gameObject_->engine_.scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  // A handle whose state is gone, or whose routine belongs to another component, is ignored.
  if (auto state = handle.Lock(); state && state->owner == this) gameObject_->engine_.scheduler().Stop(state);
}

void Component::StopAllCoroutines() { gameObject_->engine_.scheduler().StopAll(*this); }

void Component::Invoke(std::string handlerName, float seconds) {
  gameObject_->engine_.scheduler().AddInvoke(*this, std::move(handlerName), seconds);
}

void Component::CancelInvoke(std::string_view handlerName) {
  // The overload without arguments passes the scheduler an empty name, so an empty argument must
  // not get through and act as that call.
  if (handlerName.empty()) return;
  gameObject_->engine_.scheduler().CancelInvoke(*this, handlerName);
}

void Component::CancelInvoke() { gameObject_->engine_.scheduler().CancelInvoke(*this, {}); }

bool Component::IsInvoking(std::string_view handlerName) const {
  return gameObject_->engine_.scheduler().IsInvoking(*this, handlerName);
}

// Unlike SendMessage, this targets one component and logs a missing handler. False means the
// target was null or dead or had no such handler; a handler that threw still gives true.
bool CallHandler(Component* target, std::string_view handlerName, const std::string& argument) {
  if (!target || !target->IsAlive()) return false;
  const auto* call = target->Handlers().Find(handlerName);
  if (!call) {
    Log::Warning("no handler '" + std::string(handlerName) + "' on " + target->TypeName() + " of '" +
                 target->name() + "'");
    return false;
  }
  try {
    (*call)(*target, argument);
  } catch (const std::exception& e) {
    ReportException("handler " + std::string(handlerName) + ": " + e.what(), target->name());
  } catch (...) {
    ReportException("handler " + std::string(handlerName), target->name());
  }
  return true;
}

// ---- Destruction -------------------------------------------------------------------------------

void Destroy(GameObject* object) {
  if (object && object->IsAlive()) object->engine_.QueueDestroy(*object);
}

void Destroy(Component* component) {
  if (component && component->IsAlive()) component->gameObject()->engine_.QueueDestroy(*component);
}

void Destroy(GameObject* object, float seconds) {
  if (!object || !object->IsAlive()) return;
  // Zero or negative delays join the ordinary destroy queue at once; positive ones wait in the
  // current engine's scheduler.
  if (seconds <= 0) return Destroy(object);
  Engine::Current().scheduler().AddDelayedDestroy(object, seconds);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform()->root();
  if (root != object->transform())
    Log::Warning("DontDestroyOnLoad on '" + object->name() + "' keeps its root '" + root->gameObject()->name() + "'");
  // The flag goes on the root, so calling this for a child also keeps its siblings and ancestors.
  root->gameObject()->persistent_ = true;
}

}  // namespace engine
