#pragma once
// What the flower pot chapter's order views draw with: the pot group with its layers, the water, and
// the small plant group with its plain and decorative pots.
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateOrderView.h"

struct PlantsOrderView : LayeredPlateOrderView {
  static constexpr Names kNames = {"Go_SettingPlaceItem", "Flowerpot", {"Color1", "Color2", "Color3"},
                                   {"MainMaterial1", "MainMaterial2", "MainMaterial3"}, {"SubMaterial1", "SubMaterial2"},
                                   "Water", "Go_SmallPlants", "SmallPlants", "Go_DefaultPot", "SmallPlants_flowerpot"};

  engine::GameObject*& Go_SettingPlaceItem = plateGroup;
  SpriteSwitcher*& Flowerpot = base;
  SpriteSwitcher*& Color1 = firsts[0];
  SpriteSwitcher*& Color2 = firsts[1];
  SpriteSwitcher*& Color3 = firsts[2];
  SpriteSwitcher*& MainMaterial1 = optionals[0];
  SpriteSwitcher*& MainMaterial2 = optionals[1];
  SpriteSwitcher*& MainMaterial3 = optionals[2];
  SpriteSwitcher*& SubMaterial1 = subs[0];
  SpriteSwitcher*& SubMaterial2 = subs[1];
  SpriteSwitcher*& Water = processed;
  engine::GameObject*& Go_SmallPlants = autoGroup;
  SpriteSwitcher*& SmallPlants = autoItem;
  engine::GameObject*& Go_DefaultPot = plainPot;
  SpriteSwitcher*& SmallPlants_flowerpot = dressed;
  engine::Animator*& Color = color;

  void BindView(const engine::Component* owner) { LayeredPlateOrderView::BindView(owner, kNames); }
  void InitViewLooks() const { LayeredPlateOrderView::InitViewLooks(LayeredPlateChapter::Plants()); }
};
