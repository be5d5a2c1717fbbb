#pragma once
// The model of a pet.
//
// First version: its facing, skin, render layer and standing loop, which the screens that show a
// pet call; the blink, the other clips and the accessories arrive with the pet models.
#include <string>

#include "engine/Component.h"

namespace engine {
class SkeletonAnimation;
}

class PetAnimation : public engine::Component {
 public:
  // The model's skeleton, taken from its own object when it wakes.
  engine::SkeletonAnimation* MySkel = nullptr;

  void Awake() override;
  // Facing right mirrors the model.
  void Flip(bool isRight);
  bool IsFlipRight() const { return isFlipRight_; }
  void SetSkin(const std::string& skinName);
  // Moves the model's objects to the named render layer ("UI" for pets shown in popups).
  void SetModelLayer(const std::string& layer_name);
  // The resting loop "idle_stand".
  void Stand();

 private:
  bool isFlipRight_ = false;
};
