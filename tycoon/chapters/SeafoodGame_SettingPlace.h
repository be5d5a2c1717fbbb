#pragma once
// The seafood chapter's work plate: the dish first, then main, garnishes and sauce in any order.
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateSettingPlace.h"

class SeafoodGame_SettingPlace : public LayeredPlateSettingPlace {
 public:
  SeafoodGame_SettingPlace() : LayeredPlateSettingPlace(LayeredPlateChapter::Seafood()) {}

  bool& SetDish = baseSet;
  bool& SetMain = firstSet;
  bool& SetGarnish1 = optionalSet[0];
  bool& SetGarnish2 = optionalSet[1];
  bool& SetGarnish3 = optionalSet[2];
  // Set for either sauce.
  bool& SetSauce1 = subSet;
  LayeredPlateSettingPlaceItem* childItem() const { return plateItem(); }
};
