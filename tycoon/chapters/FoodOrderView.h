#pragma once
// What a cooking order bubble and its flying copy share: the pictures of the order, drawn with
// packed sprites, set to their looks and hidden the same way.
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateOrderPictures.h"

template <typename Base>
class FoodOrderView : public Base {
 public:
  PlateOrderPictures pictures;
  engine::ui::PackedSprite*& Ps_Water = pictures.drink.packed;
  engine::GameObject*& Go_Meat = pictures.plateGroup[0];
  engine::ui::PackedSprite*& Ps_Bowl0 = pictures.bowl[0].packed;
  engine::ui::PackedSprite*& Ps_MainDish0 = pictures.main[0].packed;
  engine::ui::PackedSprite*& Ps_SideMenu0 = pictures.sideDish[0].packed;
  engine::GameObject*& Go_Potato = pictures.plateGroup[1];
  engine::ui::PackedSprite*& Ps_Bowl1 = pictures.bowl[1].packed;
  engine::ui::PackedSprite*& Ps_MainDish1 = pictures.main[1].packed;
  engine::ui::PackedSprite*& Ps_SideMenu1 = pictures.sideDish[1].packed;
  engine::GameObject*& Go_Cookie = pictures.extraGroup;
  engine::ui::PackedSprite*& Ps_Cookie = pictures.extra.packed;

  void InitCallback() override { pictures.Init(PlateChapterTable::Cooking()); }
  void SetOffCallback() override { pictures.SetOff(); }
};
