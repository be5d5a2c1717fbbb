#pragma once
// The energy popup. It sets itself up when it is made (it has no Initialize). This first version
// opens, takes "Exit" on the back key and, when it closes, gives the currency bar its earlier layout
// and its store buttons back; its offers arrive with the shop subsystem.
#include "shell/PopupManager.h"

class Popup_BuyEnergy : public PopupManager {
 public:
  void Awake() override;
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
