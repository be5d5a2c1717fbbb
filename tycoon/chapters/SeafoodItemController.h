#pragma once
// The seafood chapter's station controller: mains, garnishes and sauces put on the dish, the drink
// station and the rice beside it.
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateItemController.h"

class SeafoodItemController : public LayeredPlateItemController {
 public:
  SeafoodItemController() : LayeredPlateItemController(LayeredPlateChapter::Seafood()) {}

  engine::GameObject*& main1Creator = stations[0];
  engine::GameObject*& main2Creator = stations[1];
  engine::GameObject*& main3Creator = stations[2];
  engine::GameObject*& garnish1Creator = stations[3];
  engine::GameObject*& garnish2Creator = stations[4];
  engine::GameObject*& garnish3Creator = stations[5];
  engine::GameObject*& source1Creator = stations[6];
  engine::GameObject*& source2Creator = stations[7];
  engine::GameObject*& ricedecoCreator = stations[8];
  LayeredPlateSettingPlace*& setting_places = plate;
  TycoonGameObjectCreator*& drinkCreator = processingCreator;
  TycoonGameObjectCreator*& riceCreator = autoCreator;
  std::vector<LayeredPlateDressedObject*>& rices = dressables;
};
