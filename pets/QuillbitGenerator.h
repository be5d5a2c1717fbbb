#pragma once
// The scene's pet factory.
//
// First version: it keeps the roster entries it was asked to spawn and where, and makes bare pet
// models (a skeleton of the kind's model with its PetAnimation, or a UI graphic); the walking
// pets arrive with the pets.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Pet;
class PetAnimation;
namespace engine {
class SkeletonGraphic;
}

class QuillbitGenerator : public engine::Component {
 public:
  static QuillbitGenerator* Instance();

  // Spawns the walking pet of a roster entry at a position in the house.
  void CreatePetAI(Pet* pet, engine::Vec3 position);

  // A new model of that kind (limited to the known kinds), at the origin with no parent.
  PetAnimation* GetInstantiatedPetAnimation(int pet_index, bool showSpecialParticle);
  // A new UI skeletal graphic of that kind (limited likewise).
  engine::SkeletonGraphic* GetInstantiatedPetGraphic(int pet_index);

  std::vector<Pet*> spawned;
};
