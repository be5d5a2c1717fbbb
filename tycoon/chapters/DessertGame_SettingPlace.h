#pragma once
// A serving place of the dessert chapter, for waffle or pancake plates.
#include "tycoon/chapters/PlateServingPlace.h"
#include "tycoon/chapters/PlateChapterTable.h"

class DessertGame_SettingPlace : public PlateServingPlace {
 public:
  DessertGame_SettingPlace() : PlateServingPlace(PlateChapterTable::Dessert()) {}
  bool& IsWaffle = IsFirstSide;
};
