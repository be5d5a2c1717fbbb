/*
 * Declares the cooking chapter's tutorials, from the scene objects they use to the operations
 * their targets run. SetTutorialData calls Bind to fill the pointers and then describes one
 * tutorial; later the named operations read the same pointers. Until Bind has run they are null,
 * and a lookup may also leave one without an object, so check before dereferencing.
 */
#pragma once
// The cooking chapter's guided tutorials: the targets and highlights of each index, and the
// operations its targets run.
#include "tycoon/chapters/PlateTutorialManager.h"

class FoodGame_Rawmaterial;
class FoodGame_RawmaterialProcessor;
class FoodGame_SettingPlaceItem;
class TycoonGameCreatedObject;

class FoodGameTutorialManager : public PlateTutorialManager {
 public:
  FoodGameTutorialManager();

  engine::Transform* Tf_GoalIcon = nullptr;
  engine::Transform* Tf_StageEndIcon = nullptr;
  engine::Transform* Tf_FailIcon = nullptr;
  engine::Transform* Tf_Combo = nullptr;
  engine::Transform* Tf_OneCureItem = nullptr;
  engine::Transform* Tf_AllCureItem = nullptr;
  engine::Transform* Tf_MeatClick = nullptr;
  engine::Transform* Tf_PotatoClick = nullptr;
  engine::Transform* Tf_MeatBowl = nullptr;
  engine::Transform* Tf_PotatoBowl = nullptr;
  FoodGame_Rawmaterial* Meat = nullptr;
  FoodGame_Rawmaterial* Potato = nullptr;
  FoodGame_SettingPlaceItem* TutoMeatItem = nullptr;
  // The second meat plate, used when one tutorial serves two of them; SendToReceiver_Meat1 is its
  // operation.
  FoodGame_SettingPlaceItem* TutoMeatItem1 = nullptr;
  FoodGame_SettingPlaceItem* TutoPotatoItem = nullptr;
  TycoonGameCreatedObject* TutoWaterItem = nullptr;
  engine::Transform* Tf_SideForMeat = nullptr;
  engine::Transform* Tf_SideForPotato = nullptr;
  TycoonGameObjectCreator* cookieCreator = nullptr;
  TycoonGameCreatedObject* tutoCookie = nullptr;
  FoodGame_RawmaterialProcessor* TutoMeatFrypan = nullptr;
  // Bind fills this from the scene, and index 6 may then replace it with the item the pan shows.
  // The replacement lasts until the next Bind, so DropToMeat acts on the item that was targeted.
  FoodGame_Rawmaterial* TutoMeatFrypanMaterial = nullptr;

  // Looks the references up in the scene.
  void Bind();

  // Side 0 is meat and side 1 potato, matching the array slots in FoodItemController.
  void SetCooker_Meat() { SetCookerOfSide(0); }
  void SetCooker_Potato() { SetCookerOfSide(1); }
  void SetBowl_Meat() { SetBowlOfSide(0); }
  void SetBowl_Potato() { SetBowlOfSide(1); }
  void SendToSettingPlace_MeatSide();
  void SendToSettingPlace_PotatoSide();
  void SendToReceiver_Meat();
  void SendToReceiver_Meat1();
  void SendToReceiver_Potato();
  void SendToReceiver_Water();
  void SendToReceiver_Cookie();
  void CreateCookie();
  void DropToMeat();
  void SendToSettingPlace_Meat();
  void SendToSettingPlace_Potato();

  const engine::HandlerTable& Handlers() const override;

 protected:
  // Expects the caller's two lists and adds to them: touch targets to the first, highlights to the
  // second.
  void SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                       std::vector<engine::Transform*>& smallList) override;
};
