#pragma once
// Meat in a frying pan or a potato in a pot.
#include "tycoon/chapters/PlateRawmaterial.h"

class FoodGame_Rawmaterial : public PlateRawmaterial {
 public:
  bool& IsMeat = IsFirstSide;
};
