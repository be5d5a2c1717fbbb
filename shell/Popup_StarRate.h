#pragma once
// Asks the player to rate the app: Confirm opens the store page and remembers that the player
// rated ("ConfirmStarRate" 1); Next (also the back key) closes and stores nothing.
#include "shell/PopupManager.h"

class Popup_StarRate : public PopupManager {
 public:
  void Initialize();
  void Confirm();
  void Next();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
