/*
 * Keeps a shrimp plate's order text in step with its visible parts, by showing a part with the
 * sprite of its look level and then rebuilding the text from what is active.
 */
#include "tycoon/chapters/GardenPartyGame_SettingPlaceItem.h"

#include "house/SpriteSwitcher.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonStationState.h"

namespace {

bool Shown(const SpriteSwitcher* part) { return part && part->gameObject()->activeSelf(); }

void Open(SpriteSwitcher* part, int level) {
  if (!part) return;
  part->gameObject()->SetActive(true);
  part->SwitchSprite(level);
}

}  // namespace

// Garnishes are hidden before the text is rebuilt, because SetData counts whatever is active and a
// leftover garnish would enter the new order.
void GardenPartyGame_SettingPlaceItem::OpenRawMaterial(int level) {
  Open(Shrimp, level);
  tycoon_station::Show(Garnish1, false);
  tycoon_station::Show(Garnish2, false);
  SetData();
}

void GardenPartyGame_SettingPlaceItem::OpenGarnish1(int level) {
  if (Shown(Shrimp)) Open(Garnish1, level);
  SetData();
}

// Tests for the shrimp only; that garnish 1 comes before garnish 2 is kept by the plate's
// CheckValidRelay.
void GardenPartyGame_SettingPlaceItem::OpenGarnish2(int level) {
  if (Shown(Shrimp)) Open(Garnish2, level);
  SetData();
}

void GardenPartyGame_SettingPlaceItem::SetData() {
  Data = TycoonGameQuestionData::Chapter6ShrimpData(Shown(Shrimp), Shown(Garnish1), Shown(Garnish2));
}

void GardenPartyGame_SettingPlaceItem::ResetListener() {
  tycoon_station::Show(Shrimp, false);
  tycoon_station::Show(Garnish1, false);
  tycoon_station::Show(Garnish2, false);
}
