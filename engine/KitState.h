#pragma once
// Per-engine state of a kit (tweens, skeletons, audio ...). The state is made on first use in the
// current engine and registers its step there; the engine owns it through that step, so a fresh engine
// (a new test) always starts clean, even when it lands at the old engine's address.
//
// T needs a default constructor and `void Step(float scaledDt, float unscaledDt)`.
#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace engine {

template <typename T>
class KitState {
 public:
  // The current engine's state, made (and its step registered) on first use.
  static T& Get() {
    Engine& engine = Engine::Current();
    if (T* found = Find(engine)) return *found;
    auto state = std::make_shared<T>();
    engine.AddKitStep([state](float scaled, float unscaled) { state->Step(scaled, unscaled); });
    auto& list = Registry();
    std::erase_if(list, [](const auto& entry) { return entry.second.expired(); });
    list.emplace_back(&engine, state);
    return *state;
  }
  // The current engine's state if it has one; never makes one (safe while an engine tears down).
  static T* Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? Find(*engine) : nullptr;
  }

 private:
  static T* Find(Engine& engine) {
    for (auto& entry : Registry())
      if (entry.first == &engine)
        if (auto state = entry.second.lock()) return state.get();
    return nullptr;
  }
  static std::vector<std::pair<Engine*, std::weak_ptr<T>>>& Registry() {
    static std::vector<std::pair<Engine*, std::weak_ptr<T>>> registry;
    return registry;
  }
};

}  // namespace engine
