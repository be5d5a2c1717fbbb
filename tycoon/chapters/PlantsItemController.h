#pragma once
// The flower pot chapter's station controller: grass colours, small flowers and wrappings put on the
// pot, the water station and the small plants beside it.
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateItemController.h"

class PlantsItemController : public LayeredPlateItemController {
 public:
  PlantsItemController() : LayeredPlateItemController(LayeredPlateChapter::Plants()) {}

  engine::GameObject*& color1Creator = stations[0];
  engine::GameObject*& color2Creator = stations[1];
  engine::GameObject*& color3Creator = stations[2];
  engine::GameObject*& mainMat1Creator = stations[3];
  engine::GameObject*& mainMat2Creator = stations[4];
  engine::GameObject*& mainMat3Creator = stations[5];
  engine::GameObject*& subMat1Creator = stations[6];
  engine::GameObject*& subMat2Creator = stations[7];
  engine::GameObject*& smallPlantsFlowerpotCreator = stations[8];
  LayeredPlateSettingPlace*& setting_places = plate;
  TycoonGameObjectCreator*& waterCreator = processingCreator;
  TycoonGameObjectCreator*& smallPlantsCreator = autoCreator;
  std::vector<LayeredPlateDressedObject*>& smallPlants = dressables;
};
