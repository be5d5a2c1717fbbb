#pragma once
// The first-visit popup of care mode: shows the gift of pet-action energy; closing it, by its button
// or the back key, runs the end callback (care mode's gift) once.
#include <functional>

#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}

class Popup_ConfirmPetInUI : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_ConfirmPetInUI";

  engine::TextMesh* Text_Count = nullptr;
  std::function<void()> EndCallback;

  void Initialize(std::function<void()> endCallback);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
