#pragma once
// Care mode of the house.
//
// First version: the scene singleton, the care reward effect hook (nothing until care mode arrives
// with the pets), and taking a tapped pet in and letting it go, which the house camera and its tap
// routing use.
#include "engine/Component.h"

class PetAI;

class PetUIManager : public engine::Component {
 public:
  static PetUIManager* Instance();

  // Plays the candy reward of the pet open in care mode; nothing while none is open.
  void PlayEffect_DecorationCurrency() {}

  // A pet is open in care mode.
  bool IsConnectPet = false;
  engine::Ref<PetAI> connectedPet;
  // The kind of the pet care mode is attached to; -1 with none.
  int GetCurrentPetIndex() const;
  // Care mode takes the pet: the lobby shows care mode, the camera holds and the pet becomes the
  // summon target.
  void UIStart(PetAI* target, bool FirstTouch);
  // The back key's way out of care mode.
  void PetFocusOut();
  const engine::HandlerTable& Handlers() const override;

 private:
  static engine::Ref<PetUIManager> cache_;
};
