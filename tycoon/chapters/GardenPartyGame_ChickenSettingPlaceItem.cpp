/*
 * Keeps the chicken plate's order text in step with its visible parts, by switching an object on
 * and then rebuilding the text from the garnish objects that are active.
 */
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlaceItem.h"

#include "engine/GameObject.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonStationState.h"

namespace {

bool Shown(const engine::GameObject* part) { return part && part->activeSelf(); }

}  // namespace

void GardenPartyGame_ChickenSettingPlaceItem::OpenMainDish() {
  if (Main && !Shown(Main)) Main->SetActive(true);
  SetData();
}

// While the chicken is hidden a garnish is not switched on, so the rebuilt text does not gain it.
void GardenPartyGame_ChickenSettingPlaceItem::OpenGarnish(engine::GameObject* garnish) {
  if (Shown(Main) && garnish && !Shown(garnish)) garnish->SetActive(true);
  SetData();
}

void GardenPartyGame_ChickenSettingPlaceItem::SetData() {
  Data = TycoonGameQuestionData::Chapter6ChickenData(Shown(Garnish1), Shown(Garnish2), Shown(Garnish3), Shown(Garnish4));
}

void GardenPartyGame_ChickenSettingPlaceItem::ResetListener() {
  for (engine::GameObject* part : {Main, Garnish1, Garnish2, Garnish3, Garnish4}) tycoon_station::Show(part, false);
}
