#pragma once
// A waffle or a pancake on its cooker.
#include "tycoon/chapters/PlateRawmaterial.h"

class DessertGame_Rawmaterial : public PlateRawmaterial {
 public:
  bool& IsWaffle = IsFirstSide;
};
