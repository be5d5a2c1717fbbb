#pragma once
// The chicken plate: the chicken first, then each garnish once; garnish 1 is a piece chopped on the
// board. The garnish stations open with the stage's garnish level.
#include "tycoon/TycoonGameSettingPlace.h"

class GardenPartyGame_ChickenGarnish1;
class GardenPartyGame_ChickenSettingPlaceItem;

class GardenPartyGame_ChickenSettingPlace : public TycoonGameSettingPlace {
 public:
  engine::GameObject* Go_Chicken = nullptr;
  GardenPartyGame_ChickenGarnish1* Go_Garnish1 = nullptr;
  engine::GameObject* Go_Garnish2 = nullptr;
  engine::GameObject* Go_Garnish3 = nullptr;
  engine::GameObject* Go_Garnish4 = nullptr;
  bool SetMain = false;
  bool SetGarnish1 = false;
  bool SetGarnish2 = false;
  bool SetGarnish3 = false;
  bool SetGarnish4 = false;
  GardenPartyGame_ChickenSettingPlaceItem* childItem = nullptr;

 protected:
  void Callback_ResetAndHideListener(bool hide) override;
  void SetOffListener() override;
  void InitListener() override;
  void CheckValidRelay(TycoonCompleteItemType type) override;
  void ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                       const std::function<void(int)>& callback) override;

 private:
  int Take(TycoonCompleteItemType type);
};
