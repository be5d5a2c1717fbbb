#pragma once
// Care mode of the house.
//
// First version: the scene singleton, the care reward effect hook (which does nothing) and the pet
// care mode is attached to (none); care mode arrives with the pets' care.
#include "engine/Component.h"

class PetUIManager : public engine::Component {
 public:
  static PetUIManager* Instance();

  // Plays the candy reward of the pet open in care mode; nothing while none is open.
  void PlayEffect_DecorationCurrency() {}

  // Care mode is attached to a pet.
  bool IsConnectPet = false;
  // The kind of the pet care mode is attached to; -1 with none.
  int GetCurrentPetIndex() const { return -1; }

 private:
  static engine::Ref<PetUIManager> cache_;
};
