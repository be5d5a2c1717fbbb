#pragma once
// The scene's pet factory.
//
// First version: it keeps the roster entries it was asked to spawn and where; the walking pets
// arrive with the pets.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Pet;

class QuillbitGenerator : public engine::Component {
 public:
  static QuillbitGenerator* Instance();

  // Spawns the walking pet of a roster entry at a position in the house.
  void CreatePetAI(Pet* pet, engine::Vec3 position);

  std::vector<Pet*> spawned;
};
