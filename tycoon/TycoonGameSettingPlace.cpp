/*
 * Links a serving place to its item and its cover; the item's reset reports return here, and
 * subclass hooks run after the shared handling.
 */
#include "tycoon/TycoonGameSettingPlace.h"

#include "tycoon/TycoonGameSettingPlaceItem.h"
#include "tycoon/TycoonStationState.h"

using tycoon_station::Show;

void TycoonGameSettingPlace::Initialize() {
  if (Item) Item->Initialize([this](bool hide) { Callback_ResetAndHide(hide); });
  Show(Go_Block, false);
  InitListener();
}

void TycoonGameSettingPlace::SetOff() {
  if (!Go_Block) return;
  Show(Go_Block, true);
  Show(Item, false);
  SetOffListener();
}

void TycoonGameSettingPlace::Callback_ResetAndHide(bool hide) {
  // The subclass hook therefore finds the item already emptied.
  if (hide && Item) Item->Reset();
  Callback_ResetAndHideListener(hide);
}
