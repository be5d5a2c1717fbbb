#pragma once
// The timed quest's remaining wait.
// First version: it opens and closes through the popup framework ("Exit" on the back key); its
// content arrives with its own subsystem.
#include "shell/PopupManager.h"

class Popup_WaitQuest : public PopupManager {
 public:
  int doingTime = 0;
  void Initialize(int doingTime);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
