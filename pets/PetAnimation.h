#pragma once
// The model of a pet.
//
// First version: its facing, the skin and render layer it was given and whether it stands; the
// skeleton's clips arrive with the pet models.
#include <string>

#include "engine/Component.h"

class PetAnimation : public engine::Component {
 public:
  // Facing right mirrors the model.
  void Flip(bool isRight) { isFlipRight_ = isRight; }
  bool IsFlipRight() const { return isFlipRight_; }

  void SetSkin(const std::string& skin) { skin_ = skin; }
  const std::string& skin() const { return skin_; }
  // Moves the whole model to that render layer ("UI" over popups).
  void SetGameObjectLayer(const std::string& layer);
  // The standing loop.
  void Stand() { standing_ = true; }
  bool IsStanding() const { return standing_; }

 private:
  bool isFlipRight_ = false;
  bool standing_ = false;
  std::string skin_;
};
