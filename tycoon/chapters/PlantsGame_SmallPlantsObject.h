#pragma once
// A small plant of the flower pot chapter: in its plain pot, or put in a decorative one.
#include "tycoon/chapters/LayeredPlateDressedObject.h"

class PlantsGame_SmallPlantsObject : public LayeredPlateDressedObject {
 public:
  PlantsGame_SmallPlantsObject() : LayeredPlateDressedObject("Go_DefaultPot", "FlowerPot") {}

  engine::GameObject*& Go_DefaultPot = plain;
  SpriteSwitcher*& FlowerPot = dressed;

  void SetFlowerpot(int spriteLevel) { Dress(spriteLevel); }
};
