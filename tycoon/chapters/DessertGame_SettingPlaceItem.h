#pragma once
// A plate of the dessert chapter, drawn with sprite switchers.
#include "tycoon/chapters/PlatePlaceItem.h"
#include "tycoon/chapters/PlateChapterTable.h"

class DessertGame_SettingPlaceItem : public PlatePlaceItem {
 public:
  DessertGame_SettingPlaceItem() : PlatePlaceItem(PlateChapterTable::Dessert()) {}
  bool& IsWaffle = IsFirstSide;
  SpriteSwitcher*& SS_Bowl = bowlPicture.switcher;
  SpriteSwitcher*& SS_RawMaterial = mainPicture.switcher;
  SpriteSwitcher*& SS_Decoration = decorationPicture.switcher;
};
