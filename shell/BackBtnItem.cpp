/*
 * Calls the stored handler by name, testing the component reference and the name before the call.
 */
#include "shell/BackBtnItem.h"

void BackBtnItem::SendMessage(const std::function<void(bool)>& callback) const {
  engine::Component* target = script.get();
  const bool called = target && !method.empty() && engine::CallHandler(target, method);
  if (callback) callback(called);
}
