#pragma once
// A basket of the repair chapter, where a board is put together: wood first, then a nail, then a
// screw. It answers a relay with 0 (taken), 1 (refused, the item stays) or 2 (broken wood).
#include "tycoon/TycoonGameSettingPlace.h"

class RepairGame_SettingPlaceItem;

class RepairGame_SettingPlace : public TycoonGameSettingPlace {
 public:
  bool SetRawMaterial = false;
  bool SetNail = false;
  bool SetScrew = false;
  RepairGame_SettingPlaceItem* childItem = nullptr;

 protected:
  void Callback_ResetAndHideListener(bool hide) override;
  void InitListener() override;
  void CheckValidRelay(const TycoonCompleteItemInfo& info) override;
  void ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                       const std::function<void(int)>& callback) override;
};
