/*
 * Builds a shrimp plate piece by piece and refuses what is out of turn or already there. The
 * validity check enforces the order, then the receive step sets the flag, shows the piece on the
 * child item at its station's look level and answers through the callback. Both steps share the
 * three flags, which a hiding reset clears.
 */
#include "tycoon/chapters/GardenPartyGame_SettingPlace.h"

#include "engine/GameObject.h"
#include "tycoon/TycoonText.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlaceItem.h"

using C = TycoonCompleteItemType;

void GardenPartyGame_SettingPlace::Callback_ResetAndHideListener(bool hide) {
  if (!hide) return;
  SetRawMaterial = SetGarnish1 = SetGarnish2 = false;
}

void GardenPartyGame_SettingPlace::InitListener() {
  childItem = Item ? Item->gameObject()->GetComponent<GardenPartyGame_SettingPlaceItem>() : nullptr;
}

void GardenPartyGame_SettingPlace::CheckValidRelay(const TycoonCompleteItemInfo& info) {
  if (info.type == C::Shrimp_chapter6) {
    _ValidRelay = !SetRawMaterial;
    return;
  }
  if (!SetRawMaterial) {
    _ValidRelay = false;
    return;
  }
  if (info.type == C::Garnish1_chapter6)
    _ValidRelay = !SetGarnish1;
  else if (info.type == C::Garnish2_chapter6)
    _ValidRelay = SetGarnish1 && !SetGarnish2;
  else
    _ValidRelay = false;
}

// Tests for duplicates and the shrimp's level but not for the order of pieces, so CheckValidRelay
// has to be asked first. A type the plate does not know gets no answer at all.
void GardenPartyGame_SettingPlace::ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                                                   const std::function<void(int)>& callback) {
  auto answer = [&](int value) {
    if (callback) callback(value);
  };
  switch (type) {
    case C::Garnish2_chapter6:
      if (SetGarnish2) return answer(1);
      SetGarnish2 = true;
      if (childItem) childItem->OpenGarnish2(TycoonCV::UpgradeItemSpriteIndex(TycoonObjectType::GARDENPARTY_garnish2));
      return answer(0);
    case C::Garnish1_chapter6:
      if (SetGarnish1) return answer(1);
      SetGarnish1 = true;
      if (childItem) childItem->OpenGarnish1(TycoonCV::UpgradeItemSpriteIndex(TycoonObjectType::GARDENPARTY_garnish1));
      return answer(0);
    case C::Shrimp_chapter6: {
      if (SetRawMaterial) return answer(1);
      // Text that is not a number counts as level 0 and is refused like a raw shrimp; "1" is taken
      // and "2" answers 2. The flag is set only after these tests, so a refused shrimp leaves the
      // plate free.
      const int level = tycoon_text::ParseInt(data).value_or(0);
      if (level <= 0) return answer(1);
      if (level >= 2) return answer(2);
      SetRawMaterial = true;
      if (childItem) childItem->OpenRawMaterial(TycoonCV::UpgradeItemSpriteIndex(TycoonObjectType::GARDENPARTY_shrimp));
      return answer(0);
    }
    default: return;
  }
}
