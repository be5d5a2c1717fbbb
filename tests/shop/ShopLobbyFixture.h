#pragma once
// Helpers of the lobby-based shop tests: the shell's managers that outlive scene loads, as the
// loading scene leaves them, and the network switch.
#include "engine/Application.h"
#include "engine/GameObject.h"

namespace shop_test {

template <typename T>
T* Persistent(const char* name) {
  auto* object = engine::GameObject::Create(name);
  engine::DontDestroyOnLoad(object);
  return object->AddComponent<T>();
}

inline void SetOnline(bool online) {
  engine::Application::internetReachability =
      online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
}

}  // namespace shop_test
