/*
 * Gives the shared station controller's slots cooking names and picks the cooking chapter table.
 * The state stays in the base class, so code using meat_cookers and base code using cookers[0] see
 * the same vector.
 */
#pragma once
// The cooking chapter's station controller: meat and potato plates with broccoli and carrots, water
// and cookies.
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateItemController.h"

class FoodItemController : public PlateItemController {
 public:
  FoodItemController() : PlateItemController(PlateChapterTable::Cooking()) {}

  // These are references, not copies: setting waterCreator sets drinkCreator. Index 0 of each pair
  // is meat, with broccoli as its topping, and index 1 is potato, with carrots. Changing an index
  // here would silently swap the two stations.
  TycoonGameObjectCreator*& waterCreator = drinkCreator;
  TycoonGameObjectCreator*& cookieCreator = extraCreator;
  engine::GameObject*& Go_BrocolliCreator = Go_DecoCreator[0];
  engine::GameObject*& Go_CarrotCreator = Go_DecoCreator[1];
  engine::GameObject*& Go_MeatCreator = Go_MainCreator[0];
  engine::GameObject*& Go_PotatoCreator = Go_MainCreator[1];
  engine::GameObject*& Go_MeatBowlCreator = Go_BowlCreator[0];
  engine::GameObject*& Go_PotatoBowlCreator = Go_BowlCreator[1];
  std::vector<PlateCooker*>& meat_cookers = cookers[0];
  std::vector<PlateCooker*>& potato_cookers = cookers[1];
  std::vector<PlateServingPlace*>& meat_setting_places = places[0];
  std::vector<PlateServingPlace*>& potato_setting_places = places[1];
  std::vector<PlateCooker*>& Use_Meat_Cookers = useCookers[0];
  std::vector<PlateCooker*>& Use_Potato_Cookers = useCookers[1];
  std::vector<PlateServingPlace*>& UseMeatSettingPlace = usePlaces[0];
  std::vector<PlateServingPlace*>& UsePotatoSettingPlace = usePlaces[1];
};
