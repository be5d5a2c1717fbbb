#pragma once
// Chapter information, and with None the all-stages-cleared notice.
// First version: it opens and closes through the popup framework ("Confirm" on the back key); its
// content arrives with its own subsystem.
#include "shell/PopupManager.h"
#include "tycoon/TycoonGameType.h"

class Popup_TycoonGameInformation : public PopupManager {
 public:
  // None (-1) or below 1 shows the wait-for-the-next-update notice.
  TycoonGameType gameType = TycoonGameType::None;
  void Initialize(TycoonGameType type);
  void Confirm();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
