#pragma once
// A shrimp plate: a cooked shrimp first, then garnish 1, then garnish 2.
#include "tycoon/TycoonGameSettingPlace.h"

class GardenPartyGame_SettingPlaceItem;

class GardenPartyGame_SettingPlace : public TycoonGameSettingPlace {
 public:
  bool SetRawMaterial = false;
  bool SetGarnish1 = false;
  bool SetGarnish2 = false;
  GardenPartyGame_SettingPlaceItem* childItem = nullptr;

 protected:
  void Callback_ResetAndHideListener(bool hide) override;
  void InitListener() override;
  void CheckValidRelay(const TycoonCompleteItemInfo& info) override;
  // Answers 0 taken, 1 refused (already there, or a raw shrimp), 2 a burnt shrimp.
  void ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                       const std::function<void(int)>& callback) override;
};
