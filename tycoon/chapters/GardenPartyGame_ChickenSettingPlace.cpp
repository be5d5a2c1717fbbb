#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlace.h"

#include "engine/GameObject.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/chapters/GardenPartyGame_ChickenGarnish1.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlaceItem.h"

using tycoon_station::Show;
using C = TycoonCompleteItemType;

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

void GardenPartyGame_ChickenSettingPlace::InitListener() {
  childItem = Item ? Item->gameObject()->GetComponent<GardenPartyGame_ChickenSettingPlaceItem>() : nullptr;
  const TycoonGameManager* session = TycoonGameManager::Instance();
  const int g = TycoonCV::GetChickenGarnishLevel(session ? session->StageIndex : 0);
  if (Go_Garnish1) Go_Garnish1->SetActive(g > 0);
  Show(Go_Garnish2, g > 1);
  Show(Go_Garnish3, g > 2);
  Show(Go_Garnish4, g > 3);
}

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
  auto answer = [&](int value) {
    if (callback) callback(value);
  };
  auto garnish = [&](bool& flag, void (GardenPartyGame_ChickenSettingPlaceItem::*open)()) {
    if (flag) return answer(1);
    flag = true;
    if (childItem) (childItem->*open)();
    answer(0);
  };
  switch (type) {
    case C::Chicken_chapter6:
      if (SetMain) return answer(1);
      SetMain = true;
      if (childItem) childItem->OpenMainDish();
      return answer(0);
    case C::ChickenGarnish1_chapter6:
      if (SetGarnish1 || !Go_Garnish1 || !Go_Garnish1->IsExistAndReturnObj()) return answer(1);
      SetGarnish1 = true;
      if (childItem) childItem->OpenGarnish1();
      Go_Garnish1->UseGarnish();
      return answer(0);
    case C::ChickenGarnish2_chapter6: return garnish(SetGarnish2, &GardenPartyGame_ChickenSettingPlaceItem::OpenGarnish2);
    case C::ChickenGarnish3_chapter6: return garnish(SetGarnish3, &GardenPartyGame_ChickenSettingPlaceItem::OpenGarnish3);
    case C::ChickenGarnish4_chapter6: return garnish(SetGarnish4, &GardenPartyGame_ChickenSettingPlaceItem::OpenGarnish4);
    default: return;
  }
}
