#pragma once
// Care mode of the house.
//
// First version: the scene singleton and the care reward effect hook, which does nothing until
// care mode arrives with the pets.
#include "engine/Component.h"

class PetUIManager : public engine::Component {
 public:
  static PetUIManager* Instance();

  // Plays the candy reward of the pet open in care mode; nothing while none is open.
  void PlayEffect_DecorationCurrency() {}

 private:
  static engine::Ref<PetUIManager> cache_;
};
