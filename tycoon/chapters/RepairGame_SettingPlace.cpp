/*
 * Tracks which parts one basket holds and answers each part offered to it. CheckValidRelay decides
 * whether a part fits next; ReceiveListener then sets the matching flag, opens that part's sprite
 * on childItem and reports the result through the callback.
 */
#include "tycoon/chapters/RepairGame_SettingPlace.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonText.h"
#include "tycoon/chapters/RepairGame_SettingPlaceItem.h"

// Null if Item is of another type; the flags still work then, but no part is drawn.
void RepairGame_SettingPlace::InitListener() { childItem = dynamic_cast<RepairGame_SettingPlaceItem*>(Item); }

void RepairGame_SettingPlace::Callback_ResetAndHideListener(bool hide) {
  // Only a hide empties the basket; a plain reset keeps the flags.
  if (!hide) return;
  SetRawMaterial = SetNail = SetScrew = false;
}

void RepairGame_SettingPlace::CheckValidRelay(const TycoonCompleteItemInfo& info) {
  using C = TycoonCompleteItemType;
  // A board is built wood first, then the nail, then the screw.
  if (info.type == C::Wood_chapter1)
    _ValidRelay = !SetRawMaterial;
  else if (!SetRawMaterial)
    _ValidRelay = false;
  else if (info.type == C::Screw)
    _ValidRelay = SetNail && !SetScrew;
  else if (info.type == C::Nail)
    _ValidRelay = !SetNail;
  else
    _ValidRelay = false;
}

void RepairGame_SettingPlace::ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                                              const std::function<void(int)>& callback) {
  using C = TycoonCompleteItemType;
  using T = TycoonObjectType;
  auto answer = [&](int value) {
    if (callback) callback(value);
  };
  // The order of building is not tested here, only repeats, so callers ask CheckValidRelay first.
  switch (type) {
    case C::Screw:
      if (SetScrew) return answer(1);
      SetScrew = true;
      if (childItem) childItem->OpenScrew(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_screw));
      return answer(0);
    case C::Nail:
      if (SetNail) return answer(1);
      SetNail = true;
      if (childItem) childItem->OpenNail(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_nail));
      return answer(0);
    case C::Wood_chapter1: {
      if (SetRawMaterial) return answer(1);
      // Wood data that does not read counts as level 0.
      const auto read = tycoon_text::ParseInt(data);
      if (!read) engine::Log::Warning("basket " + gameObject()->name() + ": wood data '" + data + "' does not read; level 0");
      const int level = read.value_or(0);
      // Data "0" or unreadable text answers 1, "2" answers 2, and only "1" goes on to be taken.
      if (level <= 0) return answer(1);
      if (level >= 2) return answer(2);
      SetRawMaterial = true;
      if (childItem) childItem->OpenRawMaterial(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_wood));
      return answer(0);
    }
    default: return;
  }
}
