#pragma once
// The garden party chapter's station controller: the shrimp line (pans, plates and two garnish
// stations), the chicken line (one plate, the chopping board, the ovens), and cake and drink creators.
#include <vector>

#include "tycoon/TycoonItemController.h"

class GardenPartyGame_ChickenRawmaterialProcessor;
class GardenPartyGame_ChickenSettingPlace;
class GardenPartyGame_ChickenSettingPlaceItem;
class GardenPartyGame_RawmaterialProcessor;
class GardenPartyGame_SettingPlace;
class TycoonGameObjectCreator;

class GardenPartyItemController : public TycoonItemController {
 public:
  TycoonGameObjectCreator* cakeCreator = nullptr;
  TycoonGameObjectCreator* drinkCreator = nullptr;
  std::vector<GardenPartyGame_RawmaterialProcessor*> shrimp_cookers;
  std::vector<GardenPartyGame_SettingPlace*> shrimp_setting_places;
  engine::GameObject* Go_Garnish1Creator = nullptr;
  engine::GameObject* Go_Garnish2Creator = nullptr;
  GardenPartyGame_ChickenSettingPlace* chickenSettingPlace = nullptr;
  std::vector<GardenPartyGame_ChickenRawmaterialProcessor*> chicken_setting_places;
  std::vector<GardenPartyGame_RawmaterialProcessor*> Use_Shrimp_Cookers;
  std::vector<GardenPartyGame_SettingPlace*> UseShrimpSettingPlace;
  std::vector<GardenPartyGame_ChickenRawmaterialProcessor*> Use_Chicken_Cookers;

  // A raw shrimp into the first free pan in use.
  void SettingToShrimpCooker();
  // A touch on a chicken-line station: 0 the chicken, 1 the board, 2 to 5 garnishes 1 to 4.
  void SetChickenSettingPlace(int index);
  // The assembled plate into the first free oven in use; the plate stays while every oven is busy.
  void SetChickenCooker(GardenPartyGame_ChickenSettingPlaceItem* item);

 protected:
  void InitializeListener(const std::vector<bool>& values) override;
  void TouchedReadyObject(const engine::RaycastHit& hit) override;
  void TouchedCompleteObject(const engine::RaycastHit& hit) override;
  void PauseListener(bool state) override;
  void RealyToSettingPlaceListener(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) override;

 private:
  void SetSettingPlace(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj);
  void Discard(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj);
};
