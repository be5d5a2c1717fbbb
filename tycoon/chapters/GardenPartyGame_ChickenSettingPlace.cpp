/*
 * Tracks which pieces lie on the chicken plate and decides which may be added next. A touched
 * piece first passes the validity check, then the receive step sets its flag, shows it on the
 * child item and answers the caller with a number. Both steps read the same flags, while the child
 * item holds the visible parts. Initialisation has to come before any piece, since it looks up
 * that child item; without it the flags would change but nothing would show.
 */
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlace.h"

#include "engine/GameObject.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/chapters/GardenPartyGame_ChickenGarnish1.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlaceItem.h"

using tycoon_station::Show;
using C = TycoonCompleteItemType;

// A reset that does not hide keeps the flags, so the plate goes on refusing pieces it already has.
void GardenPartyGame_ChickenSettingPlace::Callback_ResetAndHideListener(bool hide) {
  if (!hide) return;
  SetMain = SetGarnish1 = SetGarnish2 = SetGarnish3 = SetGarnish4 = false;
}

void GardenPartyGame_ChickenSettingPlace::SetOffListener() {
  Show(Go_Chicken, false);
  if (Go_Garnish1) Go_Garnish1->SetActive(false);
  Show(Go_Garnish2, false);
  Show(Go_Garnish3, false);
  Show(Go_Garnish4, false);
}

// Opens the garnish stations up to the stage's level: level 2 shows garnishes 1 and 2 and hides 3
// and 4. Without a session the level of stage 0 is used.
void GardenPartyGame_ChickenSettingPlace::InitListener() {
  childItem = Item ? Item->gameObject()->GetComponent<GardenPartyGame_ChickenSettingPlaceItem>() : nullptr;
  const TycoonGameManager* session = TycoonGameManager::Instance();
  const int g = TycoonCV::GetChickenGarnishLevel(session ? session->StageIndex : 0);
  if (Go_Garnish1) Go_Garnish1->SetActive(g > 0);
  Show(Go_Garnish2, g > 1);
  Show(Go_Garnish3, g > 2);
  Show(Go_Garnish4, g > 3);
}

// Holds the rule that the chicken comes first. Take does not test it again for garnishes, so a
// caller has to ask here before sending one.
void GardenPartyGame_ChickenSettingPlace::CheckValidRelay(TycoonCompleteItemType type) {
  if (type == C::Chicken_chapter6) {
    _ValidRelay = !SetMain;
    return;
  }
  switch (type) {
    case C::ChickenGarnish1_chapter6: _ValidRelay = SetMain && !SetGarnish1; break;
    case C::ChickenGarnish2_chapter6: _ValidRelay = SetMain && !SetGarnish2; break;
    case C::ChickenGarnish3_chapter6: _ValidRelay = SetMain && !SetGarnish3; break;
    case C::ChickenGarnish4_chapter6: _ValidRelay = SetMain && !SetGarnish4; break;
    default: _ValidRelay = false; break;
  }
}

void GardenPartyGame_ChickenSettingPlace::ReceiveListener(TycoonCompleteItemType type, const std::string&,
                                                          const std::function<void(int)>& callback) {
  const int answer = Take(type);
  if (answer >= 0 && callback) callback(answer);
}

// Puts the piece on the plate: 0 when it is taken, 1 when the plate already holds it (or cannot), -1 for
// a piece this plate knows nothing of (no answer then).
int GardenPartyGame_ChickenSettingPlace::Take(TycoonCompleteItemType type) {
  GardenPartyGame_ChickenSettingPlaceItem* item = childItem;
  auto garnish = [item](bool& flag, void (GardenPartyGame_ChickenSettingPlaceItem::*open)()) {
    if (flag) return 1;
    flag = true;
    if (item) (item->*open)();
    return 0;
  };
  switch (type) {
    case C::Chicken_chapter6:
      if (SetMain) return 1;
      SetMain = true;
      if (item) item->OpenMainDish();
      return 0;
    case C::ChickenGarnish1_chapter6:
      // The board is asked before the flag is set, so a touch with no chopped piece is refused and
      // garnish 1 can still be added later.
      if (SetGarnish1 || !Go_Garnish1 || !Go_Garnish1->IsExistAndReturnObj()) return 1;
      SetGarnish1 = true;
      if (item) item->OpenGarnish1();
      Go_Garnish1->UseGarnish();
      return 0;
    case C::ChickenGarnish2_chapter6: return garnish(SetGarnish2, &GardenPartyGame_ChickenSettingPlaceItem::OpenGarnish2);
    case C::ChickenGarnish3_chapter6: return garnish(SetGarnish3, &GardenPartyGame_ChickenSettingPlaceItem::OpenGarnish3);
    case C::ChickenGarnish4_chapter6: return garnish(SetGarnish4, &GardenPartyGame_ChickenSettingPlaceItem::OpenGarnish4);
    default: return -1;
  }
}
