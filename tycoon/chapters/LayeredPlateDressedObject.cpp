/*
 * Switches a created item between its plain and dressed looks, which Awake finds by name, and lets
 * it be dressed once per showing.
 */
#include "tycoon/chapters/LayeredPlateDressedObject.h"

#include "house/SpriteSwitcher.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/chapters/LayeredPlateLooks.h"

using tycoon_station::Show;

void LayeredPlateDressedObject::Awake() {
  if (!plainName_.empty()) plain = layered_plate::FindObject(this, plainName_);
  dressed = layered_plate::FindLook(this, dressName_);
}

void LayeredPlateDressedObject::ExposureItemBroadCast() {
  IsSetSkin = false;
  Show(plain, true);
  Show(dressed, false);
}

bool LayeredPlateDressedObject::Dress(int spriteLevel) {
  // A repeated call changes nothing, so the sprite level from the first dressing stays.
  if (IsSetSkin) return false;
  IsSetSkin = true;
  Show(plain, false);
  Show(dressed, true);
  if (dressed) dressed->SwitchSprite(spriteLevel);
  return true;
}
