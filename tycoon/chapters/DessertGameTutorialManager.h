/*
 * Declares the guided tutorials for waffles and pancakes: the scene objects they point at and the
 * operations a tap on a target can run. Each operation acts on these members or passes a side
 * index to the shared base, 0 for waffle and 1 for pancake. The pointers start out null, so a
 * tutorial has nothing to point at until they are filled.
 */
#pragma once
// The dessert chapter's guided tutorials: the cooking scripts' pattern for waffles and pancakes.
// Shared explanations started in this chapter get no targets here.
#include "tycoon/chapters/PlateTutorialManager.h"

class DessertGame_Rawmaterial;
class DessertGame_SettingPlaceItem;
class TycoonGameCreatedObject;

class DessertGameTutorialManager : public PlateTutorialManager {
 public:
  DessertGameTutorialManager();

  engine::Transform* Tf_WaffleClick = nullptr;
  engine::Transform* Tf_PanCakeClick = nullptr;
  engine::Transform* Tf_WaffleBowl = nullptr;
  engine::Transform* Tf_PanCakeBowl = nullptr;
  DessertGame_Rawmaterial* Waffle = nullptr;
  DessertGame_Rawmaterial* PanCake = nullptr;
  DessertGame_SettingPlaceItem* TutoWaffleItem = nullptr;
  DessertGame_SettingPlaceItem* TutoPanCakeItem = nullptr;
  TycoonGameCreatedObject* TutoIcecreamItem = nullptr;
  engine::Transform* Tf_SideForWaffle = nullptr;
  engine::Transform* Tf_SideForPanCake = nullptr;
  TycoonGameObjectCreator* coffeeCreator = nullptr;
  TycoonGameCreatedObject* tutoCoffee = nullptr;

  void Bind();

  // The side numbers must agree with DessertItemController, where slot 0 of each pair is the
  // waffle and slot 1 the pancake; swapping them here would act on the other dish's station.
  void SetCooker_Waffle() { SetCookerOfSide(0); }
  void SetCooker_PanCake() { SetCookerOfSide(1); }
  void SetBowl_Waffle() { SetBowlOfSide(0); }
  void SetBowl_PanCake() { SetBowlOfSide(1); }
  void SendToSettingPlace_WaffleSide();
  void SendToSettingPlace_PanCakeSide();
  void SendToReceiver_Waffle();
  void SendToReceiver_PanCake();
  void SendToReceiver_Icecream();
  void SendToReceiver_Coffee();
  void CreateCoffee();
  void SendToSettingPlace_Waffle();
  void SendToSettingPlace_PanCake();

  const engine::HandlerTable& Handlers() const override;

 protected:
  void SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                       std::vector<engine::Transform*>& smallList) override;
};
