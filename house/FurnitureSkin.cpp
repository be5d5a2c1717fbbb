/*
 * Looks up a skin's price and switches its equip flag; the flag is already changed when the
 * callback hears true.
 */
#include "house/FurnitureSkin.h"

#include "profile/UserCV.h"

int FurnitureSkin::Price() const { return UserCV::GetFurnitureSkinPrice(type, index).count; }

void FurnitureSkin::Equip(bool isEquip, const std::function<void(bool)>& equipSuccessCallback) {
  if (equip == isEquip) {
    if (equipSuccessCallback) equipSuccessCallback(false);
    return;
  }
  equip = isEquip;
  if (equipSuccessCallback) equipSuccessCallback(true);
}
