#pragma once
// The popup shown when a care would start without pet-action energy. First version: it opens and
// closes.
#include "shell/PopupManager.h"

class Popup_NotenoughPetActionCurrency : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_NotenoughPetActionCurrency";

  void Initialize();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
