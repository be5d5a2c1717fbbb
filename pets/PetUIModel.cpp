/*
 * Turns a pet kind into a model ready for a screen; parenting comes before the position and
 * rotation resets, which therefore count from the anchor when there is one.
 */
#include "pets/PetUIModel.h"

#include "engine/Math.h"
#include "engine/Transform.h"
#include "pets/PetAnimation.h"
#include "pets/QuillbitGenerator.h"

PetAnimation* PetUIModel::Make(int kind, engine::Transform* anchor) {
  PetAnimation* pet = QuillbitGenerator::GetInstantiatedPetAnimation(kind, true);
  if (!pet) return nullptr;
  pet->SetModelLayer("UI");
  pet->SetSkin("normal");
  engine::Transform* tf = pet->transform();
  if (anchor) tf->SetParent(anchor, false);
  tf->SetLocalPosition({0, 0, 0});
  tf->SetLocalRotation(engine::Quaternion::identity());
  pet->Flip(false);
  pet->Stand();
  return pet;
}
