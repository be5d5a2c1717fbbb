/*
 * Opens an empty popup and runs its close action before removing it.
 */
#include "shell/PlainPopup.h"

#include "engine/GameObject.h"

const engine::HandlerTable& PlainPopup::Handlers() const {
  static const auto table = engine::MakeHandlers<PlainPopup>({{"Exit", &PlainPopup::Exit}});
  return table;
}

void PlainPopup::Initialize(std::function<void()> dieCallback) {
  dieCallback_ = std::move(dieCallback);
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void PlainPopup::Exit() { ClickAndDie(); }

void PlainPopup::DieListener() {
  // Moved out and cleared before the call, so closing again from inside the callback cannot run it
  // twice.
  if (auto callback = std::move(dieCallback_)) {
    dieCallback_ = nullptr;
    callback();
  }
  RemoveBackKeyAndDestroy();
}
