#pragma once
// The flower pot chapter's work plate: the pot first, a colour on it, then flowers and a wrapping.
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateSettingPlace.h"

class PlantsGame_SettingPlaceItem;

class PlantsGame_SettingPlace : public LayeredPlateSettingPlace {
 public:
  PlantsGame_SettingPlace() : LayeredPlateSettingPlace(LayeredPlateChapter::Plants()) {}

  bool& SetFlowerpot = baseSet;
  bool& SetColor = firstSet;
  bool& SetMainMaterial1 = optionalSet[0];
  bool& SetMainMaterial2 = optionalSet[1];
  bool& SetMainMaterial3 = optionalSet[2];
  bool& SetSubMaterial = subSet;
  LayeredPlateSettingPlaceItem* childItem() const { return plateItem(); }
};
