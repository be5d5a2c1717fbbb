#pragma once
// A plate of the cooking chapter, drawn with packed sprites.
#include "tycoon/chapters/PlatePlaceItem.h"
#include "tycoon/chapters/PlateChapterTable.h"

class FoodGame_SettingPlaceItem : public PlatePlaceItem {
 public:
  FoodGame_SettingPlaceItem() : PlatePlaceItem(PlateChapterTable::Cooking()) {}
  bool& IsMeat = IsFirstSide;
  engine::ui::PackedSprite*& Ps_Bowl = bowlPicture.packed;
  engine::ui::PackedSprite*& Ps_RawMaterial = mainPicture.packed;
  engine::ui::PackedSprite*& Ps_Decoration = decorationPicture.packed;
};
