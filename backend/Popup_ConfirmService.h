#pragma once
// The terms consent popup. This first version opens through the popup framework and takes no
// back-key entry; its consent steps arrive with the start-up road.
#include "shell/PopupManager.h"

class Popup_ConfirmService : public PopupManager {
 public:
  void Initialize();
  void DieListener() override;
};
