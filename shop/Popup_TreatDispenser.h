#pragma once
// The treat dispenser.
// First version: it opens and closes through the popup framework ("Exit" on the back key); its
// content arrives with its own subsystem.
#include "shell/PopupManager.h"

class Popup_TreatDispenser : public PopupManager {
 public:
  void Initialize();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
