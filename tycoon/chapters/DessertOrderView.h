#pragma once
// What a dessert order bubble and its flying copy share: the pictures of the order, drawn with
// sprite switchers, set to their looks and hidden the same way.
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateOrderPictures.h"

template <typename Base>
class DessertOrderView : public Base {
 public:
  PlateOrderPictures pictures;
  SpriteSwitcher*& icecream = pictures.drink.switcher;
  engine::GameObject*& Go_Waffle = pictures.plateGroup[0];
  SpriteSwitcher*& waffleBowl = pictures.bowl[0].switcher;
  SpriteSwitcher*& waffle = pictures.main[0].switcher;
  SpriteSwitcher*& waffledeco = pictures.sideDish[0].switcher;
  engine::GameObject*& Go_Pancake = pictures.plateGroup[1];
  SpriteSwitcher*& pancakebowl = pictures.bowl[1].switcher;
  SpriteSwitcher*& pancake = pictures.main[1].switcher;
  SpriteSwitcher*& pancakedeco = pictures.sideDish[1].switcher;
  engine::GameObject*& Go_Coffee = pictures.extraGroup;
  SpriteSwitcher*& coffee = pictures.extra.switcher;

  void InitCallback() override { pictures.Init(PlateChapterTable::Dessert()); }
  void SetOffCallback() override { pictures.SetOff(); }
};
