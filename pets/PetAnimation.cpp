#include "pets/PetAnimation.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/skeleton/SkeletonAnimation.h"

void PetAnimation::Awake() { MySkel = GetComponent<engine::SkeletonAnimation>(); }

void PetAnimation::Flip(bool isRight) {
  isFlipRight_ = isRight;
  if (MySkel) MySkel->skeleton().scaleX = isRight ? -1.0f : 1.0f;
}

void PetAnimation::SetSkin(const std::string& skinName) {
  if (MySkel) MySkel->skeleton().SetSkin(skinName);
}

void PetAnimation::SetModelLayer(const std::string& layer_name) { engine::Layers::SetLayerByName(gameObject(), layer_name); }

void PetAnimation::Stand() {
  if (MySkel) MySkel->state().SetAnimation(0, "idle_stand", true);
}
