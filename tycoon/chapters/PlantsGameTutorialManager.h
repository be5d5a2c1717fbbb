#pragma once
// The flower pot chapter's first-play tutorials: the first scripted pot, each new station the first
// time it matters, the goal, fail-condition and treat icons, and the water station's filling.
#include "tycoon/chapters/LayeredPlateTutorialManager.h"

class PlantsGameTutorialManager : public LayeredPlateTutorialManager {
 public:
  PlantsGameTutorialManager();

  engine::Transform*& Tf_GoalIcon = screenSpots[0];
  engine::Transform*& Tf_FailIcon = screenSpots[1];
  engine::Transform*& Tf_OneCureItem = screenSpots[2];
  engine::Transform*& Tf_AllCureItem = screenSpots[3];
  engine::Transform*& Tf_FlowerpotCreator = stationSpots[0];
  engine::Transform*& Tf_Color1 = stationSpots[1];
  engine::Transform*& Tf_Color2 = stationSpots[2];
  engine::Transform*& Tf_Color3 = stationSpots[3];
  engine::Transform*& Tf_MainMat1 = stationSpots[4];
  engine::Transform*& Tf_MainMat2 = stationSpots[5];
  engine::Transform*& Tf_MainMat3 = stationSpots[6];
  engine::Transform*& Tf_SubMat1 = stationSpots[7];
  engine::Transform*& Tf_SubMat2 = stationSpots[8];
  LayeredPlateSettingPlaceItem*& MainTarget = plateItem;
  TycoonGameObjectCreator*& SmallFlowerCreator = autoCreator;
  LayeredPlateDressedObject*& SmallFlower = autoItem;
  engine::Transform*& Tf_SmallFlowerpot = stationSpots[9];
  TycoonGameObjectCreator*& WaterCreator = processingCreator;
  TycoonGameCreatedObject*& Water = processedItem;

  void SetFlowerpot() { PutBase(); }
  void SetColor1() { PutFirst(0); }
  void SetColor2() { PutFirst(1); }
  void SetColor3() { PutFirst(2); }
  void SetMainMat1() { PutOptional(0); }
  void SetMainMat2() { PutOptional(1); }
  void SetMainMat3() { PutOptional(2); }
  void SetSubMat1() { PutSub(0); }
  void SetSubMat2() { PutSub(1); }
  void SendFlower() { ServePlate(); }
  void SendSmallFlower() { ServeAutoItem(false); }
  void SendSmallFlower_Addpot() { ServeAutoItem(true); }
  void SetSmallFlowerpot() { DressAutoItem(); }
  void StartWaterCreate() { StartProcessing(); }
  void ExposureWater() { ExposeProcessed(); }
  void SendWater() { ServeProcessed(); }

  const engine::HandlerTable& Handlers() const override;

 protected:
  void SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                       std::vector<engine::Transform*>& smallList) override;
};
