/*
 * Compares a touch with the stored one: 2.0 then 2.5 seconds match, 2.6 arms anew.
 */
#include "tycoon/TycoonCompleteItemInfo.h"

#include "engine/Time.h"

bool TycoonCompleteItemInfo::ValidDrop() {
  const float now = static_cast<float>(engine::Time::time());
  if (IsDropReady && now - DropFirstTouchTime <= DropTouchInterval) return true;
  IsDropReady = true;
  DropFirstTouchTime = now;
  return false;
}
