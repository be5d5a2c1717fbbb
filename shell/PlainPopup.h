#pragma once
// A popup whose content arrives later: it opens through the popup framework and closes with "Exit"
// (also the back key), running its close action once.
#include <functional>

#include "shell/PopupManager.h"

class PlainPopup : public PopupManager {
 public:
  void Initialize(std::function<void()> dieCallback = {});
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  std::function<void()> dieCallback_;
};
