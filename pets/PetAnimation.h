#pragma once
// The model of a pet.
//
// First version: its facing; the skeleton, skins and clips arrive with the pet models.
#include "engine/Component.h"

class PetAnimation : public engine::Component {
 public:
  // Facing right mirrors the model.
  void Flip(bool isRight) { isFlipRight_ = isRight; }
  bool IsFlipRight() const { return isFlipRight_; }

 private:
  bool isFlipRight_ = false;
};
