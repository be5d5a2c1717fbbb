/*
 * Adds one chapter's tutorial to the shared manager: it holds pointers to station objects and
 * transforms, declares actions that take no arguments, and overrides two functions of the base
 * class. Handlers returns its table by const reference, while SetTutorialData takes a step index
 * and two lists to fill.
 */
#pragma once
// The garden party chapter's first-play tutorials: the targets of each guided step, and the actions
// the overlay calls by name while the stations ignore touches.
#include "tycoon/TycoonGameTutorialManager.h"

class GardenPartyGame_ChickenGarnish1;
class GardenPartyGame_ChickenSettingPlaceItem;
class GardenPartyGame_SettingPlaceItem;
class GardenPartyItemController;
class TycoonGameObjectCreator;

class GardenPartyTutorialManager : public TycoonGameTutorialManager {
 public:
  // Every pointer in this group starts null, so an action or step must not use one before it has
  // been assigned.
  GardenPartyItemController* controller = nullptr;
  GardenPartyGame_ChickenSettingPlaceItem* chickenSettingPlace = nullptr;
  GardenPartyGame_SettingPlaceItem* shrimpSettingPlace = nullptr;
  TycoonGameObjectCreator* cakeCreator = nullptr;
  GardenPartyGame_ChickenGarnish1* chickenGarnishCreator = nullptr;
  engine::Transform* Tf_ShrimpCreator = nullptr;
  engine::Transform* Tf_ChickenCreator = nullptr;
  engine::Transform* Tf_ShrimpGarnish1 = nullptr;
  engine::Transform* Tf_ShrimpGarnish2 = nullptr;
  engine::Transform* Tf_CakeAndDrink = nullptr;
  engine::Transform* Tf_ChickenGarnish1 = nullptr;
  engine::Transform* Tf_ChickenGarnish2 = nullptr;
  engine::Transform* Tf_ChickenGarnish3 = nullptr;
  engine::Transform* Tf_ChickenGarnish4 = nullptr;

  void SetShrimpCooker();
  void SetChickenSettingPlace();
  void SetChickenCooker();
  void SetChickenCooker_ForceDelayCancel();
  void SetShrimpGarnish1();
  void SetShrimpGarnish2();
  void SendToReceiver_Shrimp();
  void CreateCake();
  void CreateChickenGarnish1();
  void SetChickenGarnish1();

  const engine::HandlerTable& Handlers() const override;

 protected:
  // The step's targets come back through the two lists, passed by non-const reference, since
  // nothing is returned.
  void SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                       std::vector<engine::Transform*>& smallList) override;
};
