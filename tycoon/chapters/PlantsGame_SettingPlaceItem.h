#pragma once
// The pot on the flower pot chapter's plate, with its grass colour, small flowers and wrapping.
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

class PlantsGame_SettingPlaceItem : public LayeredPlateSettingPlaceItem {
 public:
  PlantsGame_SettingPlaceItem()
      : LayeredPlateSettingPlaceItem(LayeredPlateChapter::Plants(),
                                     {"Flowerpot", "Color1", "Color2", "Color3", "MainMaterial1", "MainMaterial2",
                                      "MainMaterial3", "SubMaterial1", "SubMaterial2"}) {}

  SpriteSwitcher*& Flowerpot = base;
  std::array<SpriteSwitcher*, 3>& Colors = firsts;
  SpriteSwitcher*& MainMaterial1 = optionals[0];
  SpriteSwitcher*& MainMaterial2 = optionals[1];
  SpriteSwitcher*& MainMaterial3 = optionals[2];
  SpriteSwitcher*& SubMaterial1 = subs[0];
  SpriteSwitcher*& SubMaterial2 = subs[1];
  int& MyColorIndex = firstIndex;

  void OpenFlowerpot(int upgrade_level) { OpenBase(upgrade_level); }
  void OpenRawMaterial(int colorIndex, int upgrade_level) { OpenFirst(colorIndex, upgrade_level); }
  void OpenMainMaterial1(int upgrade_level) { OpenOptional(0, upgrade_level); }
  void OpenMainMaterial2(int upgrade_level) { OpenOptional(1, upgrade_level); }
  void OpenMainMaterial3(int upgrade_level) { OpenOptional(2, upgrade_level); }
  void OpenSubMaterial1(int upgrade_level) { OpenSub(0, upgrade_level); }
  void OpenSubMaterial2(int upgrade_level) { OpenSub(1, upgrade_level); }
};
