#pragma once
// The find-a-stage message; its confirm scrolls the stage list to targetIndex.
// First version: it opens and closes through the popup framework ("Exit" on the back key); its
// content arrives with its own subsystem.
#include <string>

#include "shell/PopupManager.h"

class Popup_FindValidStage : public PopupManager {
 public:
  std::string ment;
  int targetIndex = -1;
  void Initialize(const std::string& ment, int targetIndex);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
