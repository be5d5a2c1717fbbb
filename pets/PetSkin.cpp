/*
 * Switches an accessory's worn flag, writing it before the callback runs so that the callback sees
 * the new state.
 */
#include "pets/PetSkin.h"

void PetSkin::Equip(bool isEquip, const std::function<void(bool)>& equipSuccessCallback) {
  const bool changed = equip != isEquip;
  if (changed) equip = isEquip;
  if (equipSuccessCallback) equipSuccessCallback(changed);
}
