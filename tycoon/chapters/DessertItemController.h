/*
 * Gives the shared station controller's slots dessert names and picks the dessert chapter table.
 * The members are references into the base class, so nothing is stored twice: writing
 * icecreamCreator writes drinkCreator.
 */
#pragma once
// The dessert chapter's station controller: waffle and pancake plates with their toppings, ice
// cream and coffee.
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateItemController.h"

class DessertItemController : public PlateItemController {
 public:
  DessertItemController() : PlateItemController(PlateChapterTable::Dessert()) {}

  // The base is constructed before these references bind to it. They can't be rebound, and an
  // implicitly made copy would still refer to the source object's slots. In each pair, index 0 is
  // the waffle and 1 the pancake.
  TycoonGameObjectCreator*& icecreamCreator = drinkCreator;
  TycoonGameObjectCreator*& coffeeCreator = extraCreator;
  engine::GameObject*& Go_WaffleDecoCreator = Go_DecoCreator[0];
  engine::GameObject*& Go_PancakeDecoCreator = Go_DecoCreator[1];
  engine::GameObject*& Go_WaffleCreator = Go_MainCreator[0];
  engine::GameObject*& Go_PancakeCreator = Go_MainCreator[1];
  engine::GameObject*& Go_WaffleBowlCreator = Go_BowlCreator[0];
  engine::GameObject*& Go_PancakeBowlCreator = Go_BowlCreator[1];
  std::vector<PlateCooker*>& waffle_cookers = cookers[0];
  std::vector<PlateCooker*>& pancake_cookers = cookers[1];
  std::vector<PlateServingPlace*>& waffle_setting_places = places[0];
  std::vector<PlateServingPlace*>& pancake_setting_places = places[1];
  std::vector<PlateCooker*>& Use_Waffle_Cookers = useCookers[0];
  std::vector<PlateCooker*>& Use_Pancake_Cookers = useCookers[1];
  std::vector<PlateServingPlace*>& UseWaffleSettingPlace = usePlaces[0];
  std::vector<PlateServingPlace*>& UsePancakeSettingPlace = usePlaces[1];
};
