#pragma once
// The scene's pet factory.
//
// First version: it keeps the roster entries it was asked to spawn and where, and makes bare pet
// models on the one placeholder model; the walking pets and the models per kind arrive with the pets.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Pet;
class PetAnimation;

class QuillbitGenerator : public engine::Component {
 public:
  static constexpr const char* PlaceholderModel = "Pet";

  static QuillbitGenerator* Instance();

  // Spawns the walking pet of a roster entry at a position in the house.
  void CreatePetAI(Pet* pet, engine::Vec3 position);
  // A new model of the kind (clamped into the kinds there are), named "Pet_{kind}"; the caller
  // places, scales and owns it.
  PetAnimation* GetInstantiatedPetAnimation(int pet_index, bool showSpecialParticle);

  std::vector<Pet*> spawned;
};
