#pragma once
// A pet's first-visit popup in care mode. First version: its close, by button or back key, runs the
// first-visit gift's callback.
#include <functional>

#include "shell/PopupManager.h"

class Popup_ConfirmPetInUI : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_ConfirmPetInUI";
  std::function<void()> EndCallback;

  void Initialize(std::function<void()> endCallback);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
