/*
 * Lets the seafood order views use the shared layered-plate drawing with their own names. BindView
 * hands the base the object names to look for, and InitViewLooks hands it the chapter; the
 * references then read the base's fields.
 */
#pragma once
// What the seafood chapter's order views draw with: the dish group with its layers, the drink, and the
// rice group with its decoration.
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateOrderView.h"

struct SeafoodOrderView : LayeredPlateOrderView {
  // The values are matched by position, so their order must follow the members of Names.
  static constexpr Names kNames = {"Go_SettingPlaceItem", "Dish", {"Main1", "Main2", "Main3"},
                                   {"Garnish1", "Garnish2", "Garnish3"}, {"Source1", "Source2"},
                                   "Drink", "Go_Rice", "Rice", "", "Ricedeco"};

  engine::GameObject*& Go_SettingPlaceItem = plateGroup;
  SpriteSwitcher*& Dish = base;
  SpriteSwitcher*& Main1 = firsts[0];
  SpriteSwitcher*& Main2 = firsts[1];
  SpriteSwitcher*& Main3 = firsts[2];
  SpriteSwitcher*& Garnish1 = optionals[0];
  SpriteSwitcher*& Garnish2 = optionals[1];
  SpriteSwitcher*& Garnish3 = optionals[2];
  SpriteSwitcher*& Source1 = subs[0];
  SpriteSwitcher*& Source2 = subs[1];
  SpriteSwitcher*& Drink = processed;
  engine::GameObject*& Go_Rice = autoGroup;
  SpriteSwitcher*& Rice = autoItem;
  SpriteSwitcher*& Ricedeco = dressed;

  // The base is named explicitly because this overload hides the base's BindView; an unqualified
  // call with two arguments would not compile. InitViewLooks does the same.
  void BindView(const engine::Component* owner) { LayeredPlateOrderView::BindView(owner, kNames); }
  void InitViewLooks() const { LayeredPlateOrderView::InitViewLooks(LayeredPlateChapter::Seafood()); }
};
