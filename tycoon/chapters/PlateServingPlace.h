#pragma once
// A serving place of a two-sided plate chapter: it takes a bowl, then done food of its side, then
// the side's side dish, and answers 0 (taken), 1 (refused) or 2 (the food is burnt).
#include "tycoon/TycoonGameSettingPlace.h"

struct PlateChapterTable;
class PlatePlaceItem;

class PlateServingPlace : public TycoonGameSettingPlace {
 public:
  bool IsFirstSide = true;
  bool SetBowl = false;
  bool SetRawMaterial = false;
  bool SetDecoration = false;
  PlatePlaceItem* childItem = nullptr;

  const PlateChapterTable& chapter() const { return *chapter_; }
  int Side() const { return IsFirstSide ? 0 : 1; }

 protected:
  explicit PlateServingPlace(const PlateChapterTable& table) : chapter_(&table) {}

  void Callback_ResetAndHideListener(bool hide) override;
  void InitListener() override;
  void CheckValidRelay(const TycoonCompleteItemInfo& info) override;
  void ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                       const std::function<void(int)>& callback) override;

 private:
  const PlateChapterTable* chapter_;
};
