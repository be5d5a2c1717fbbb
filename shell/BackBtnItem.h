#pragma once
// One entry of the back key's stack: a component and the name of its parameterless handler.
#include <functional>
#include <string>

#include "engine/Component.h"

class BackBtnItem {
 public:
  BackBtnItem() = default;
  BackBtnItem(engine::Component* script, std::string method) : script(script), method(std::move(method)) {}

  engine::Ref<engine::Component> script;
  std::string method;

  // Calls the handler and then callback(true); callback(false) when the component is gone, the name
  // is empty or the component has no handler of that name (a stale entry either way).
  void SendMessage(const std::function<void(bool)>& callback) const;
};
