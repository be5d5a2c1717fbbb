#pragma once
// A serving place of the cooking chapter, for meat or potato plates.
#include "tycoon/chapters/PlateServingPlace.h"
#include "tycoon/chapters/PlateChapterTable.h"

class FoodGame_SettingPlace : public PlateServingPlace {
 public:
  FoodGame_SettingPlace() : PlateServingPlace(PlateChapterTable::Cooking()) {}
  bool& IsMeat = IsFirstSide;
};
