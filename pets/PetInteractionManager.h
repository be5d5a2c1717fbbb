#pragma once
// The furniture interaction points of the house scene.
//
// First version: the registry with no points, so a pet's visit finds none; the points arrive with the
// furniture interactions.
#include <vector>

#include "engine/Component.h"
#include "pets/PetCV.h"

class PetInteractionItem;

class PetInteractionManager : public engine::Component {
 public:
  static PetInteractionManager* Instance();

  std::vector<PetInteractionItem*> Items;

  // Opens the points of cleared quests at scene start (first version: there are none).
  void Initialize(bool /*friendScene*/) {}
  // A free open point that accepts the category, or null.
  PetInteractionItem* GetRandomInteractionPoint(PETCATEGORY /*category*/) { return nullptr; }

 private:
  static engine::Ref<PetInteractionManager> cache_;
};
