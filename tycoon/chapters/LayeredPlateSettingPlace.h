#pragma once
// The one work plate of a layered-plate chapter: which layers it holds, and what it answers a layer
// handed to it: 0 taken, 1 already there, and no answer at all for a layer it cannot take yet (the
// flower pots then point the guide at the pot station).
#include "tycoon/TycoonGameSettingPlace.h"

class LayeredPlateSettingPlaceItem;
struct LayeredPlateChapter;

class LayeredPlateSettingPlace : public TycoonGameSettingPlace {
 public:
  bool baseSet = false;
  bool firstSet = false;
  bool optionalSet[3] = {false, false, false};
  bool subSet = false;

  LayeredPlateSettingPlaceItem* plateItem() const { return childItem_; }

 protected:
  explicit LayeredPlateSettingPlace(const LayeredPlateChapter& chapter) : chapter_(chapter) {}

  void Callback_ResetAndHideListener(bool hide) override;
  void InitListener() override;
  void CheckValidRelay(const TycoonCompleteItemInfo& info) override { CheckValidRelay(info.type); }
  void CheckValidRelay(TycoonCompleteItemType type) override;
  void ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                       const std::function<void(int)>& answer) override;

 private:
  const LayeredPlateChapter& chapter_;
  LayeredPlateSettingPlaceItem* childItem_ = nullptr;
};
