#pragma once
// The popup of a pet whose four cares are done. First version: it opens for the pet and closes.
#include "engine/Ref.h"
#include "shell/PopupManager.h"

class PetAI;

class Popup_CompletePetAction : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_CompletePetAction";
  engine::Ref<PetAI> Target;

  void Initialize(PetAI* target);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
