#pragma once
// What lies on a shrimp plate: the shrimp and its two garnishes, each a look of its station's level.
// Its item text is the shrimp plate order of what shows.
#include "tycoon/TycoonGameSettingPlaceItem.h"

class SpriteSwitcher;

class GardenPartyGame_SettingPlaceItem : public TycoonGameSettingPlaceItem {
 public:
  SpriteSwitcher* Shrimp = nullptr;
  SpriteSwitcher* Garnish1 = nullptr;
  SpriteSwitcher* Garnish2 = nullptr;

  // Shows the shrimp at the look level and hides both garnishes.
  void OpenRawMaterial(int level);
  // Each garnish only while the shrimp shows.
  void OpenGarnish1(int level);
  void OpenGarnish2(int level);
  void SetData();

 protected:
  void ResetListener() override;
};
