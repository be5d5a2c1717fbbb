/*
 * Routes touches in the garden party chapter to its stations and opens those stations at the start
 * of a stage. Ingredients go to a pan, a plate or the chicken board, and finished things go on to
 * a plate, an oven or a receiver. An item record carries the kind and text of what was touched,
 * and it is removed once the item is taken or thrown away. Initialisation fills the lists of
 * stations in use, and the later searches and the pause run over those lists, so it has to come
 * first.
 */
#include "tycoon/chapters/GardenPartyItemController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonText.h"
#include "tycoon/chapters/GardenPartyGame_ChickenGarnish1.h"
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyGame_RawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlaceItem.h"

using C = TycoonCompleteItemType;
using T = TycoonObjectType;

namespace {

void ShowCreator(TycoonGameObjectCreator* creator, bool on) {
  if (creator) creator->gameObject()->SetActive(on);
}

// The first n stations of the scene's list are in use when open; the rest are blocked. A scene with
// fewer stations than the capacity uses those it has.
template <typename Station, typename Init, typename Off>
void Capacity(const std::vector<Station*>& all, std::vector<Station*>& used, int n, bool open, const char* what,
              Init init, Off off) {
  // Emptied first, so that initialising again does not list a station twice.
  used.clear();
  if (open && n > static_cast<int>(all.size()))
    engine::Log::Warning(std::string("garden party: ") + std::to_string(n) + " " + what + " asked for, " +
                         std::to_string(all.size()) + " in the scene");
  for (std::size_t i = 0; i < all.size(); ++i) {
    Station* station = all[i];
    // An empty slot still counts towards n: with n = 3 and the second slot empty, only the first
    // and third stations are used. Skipping it also keeps null out of the used list, whose readers
    // do not test for it.
    if (!station) continue;
    if (open && static_cast<int>(i) < n) {
      init(station);
      used.push_back(station);
    } else {
      off(station);
    }
  }
}

// An index past the end reads as off, so a shorter list leaves the later stations closed.
bool Flag(const std::vector<bool>& values, std::size_t i) { return i < values.size() && values[i]; }

}  // namespace

// The positions in values are fixed: 0 cake, 1 drink, 2 shrimp pans and plates, 3 and 4 the shrimp
// garnishes, 5 the chicken plate and ovens. Closed stations are switched off explicitly, so this
// also blocks ones that were open before.
void GardenPartyItemController::InitializeListener(const std::vector<bool>& values) {
  ShowCreator(cakeCreator, Flag(values, 0));
  ShowCreator(drinkCreator, Flag(values, 1));
  const bool shrimp = Flag(values, 2);
  const bool chicken = Flag(values, 5);
  Capacity(shrimp_cookers, Use_Shrimp_Cookers, TycoonCV::ObjectCreateAmount(T::GARDENPARTY_shrimpCreator, -1), shrimp,
           "pans", [](GardenPartyGame_RawmaterialProcessor* pan) { pan->Initialize(); },
           [](GardenPartyGame_RawmaterialProcessor* pan) { pan->SetOff(); });
  Capacity(shrimp_setting_places, UseShrimpSettingPlace,
           TycoonCV::ObjectCreateAmount(T::GARDENPARTY_shrimp_bowl_place, -1), shrimp, "shrimp plates",
           [](GardenPartyGame_SettingPlace* plate) { plate->Initialize(); },
           [](GardenPartyGame_SettingPlace* plate) { plate->SetOff(); });
  if (Go_Garnish1Creator) Go_Garnish1Creator->SetActive(Flag(values, 3));
  if (Go_Garnish2Creator) Go_Garnish2Creator->SetActive(Flag(values, 4));
  if (chickenSettingPlace) {
    if (chicken)
      chickenSettingPlace->Initialize();
    else
      chickenSettingPlace->SetOff();
  }
  Capacity(chicken_setting_places, Use_Chicken_Cookers,
           TycoonCV::ObjectCreateAmount(T::GARDENPARTY_chickenCreator, -1), chicken, "ovens",
           [](GardenPartyGame_ChickenRawmaterialProcessor* oven) { oven->Initialize(); },
           [](GardenPartyGame_ChickenRawmaterialProcessor* oven) { oven->SetOff(); });
}

// Takes the first pan in list order that is not in use; when all are busy the touch does nothing.
void GardenPartyItemController::SettingToShrimpCooker() {
  for (GardenPartyGame_RawmaterialProcessor* pan : Use_Shrimp_Cookers) {
    if (pan->IsExpsure()) continue;
    if (TycoonGameManager* session = TycoonGameManager::Instance()) session->GuideOff();
    pan->Processing(TycoonCV::UpgradeItemSpriteIndex(T::GARDENPARTY_shrimp));
    return;
  }
}

// An object with a touch component is handled by its type alone; a creator is asked for an item
// only when that component is absent.
void GardenPartyItemController::TouchedReadyObject(const engine::RaycastHit& hit) {
  engine::GameObject* object = hit.gameObject();
  if (auto* touch = object->GetComponent<TycoonGameUserTouchObject>()) {
    switch (touch->type) {
      case T::GARDENPARTY_shrimp: SettingToShrimpCooker(); break;
      case T::GARDENPARTY_garnish1:
      case T::GARDENPARTY_garnish2: {
        const C kind = touch->type == T::GARDENPARTY_garnish1 ? C::Garnish1_chapter6 : C::Garnish2_chapter6;
        // The text is left empty on purpose for SetSettingPlace, which throws away only items that
        // carry text. There is no object to call back, hence the null.
        RelayToSettingPlace(CreateItemInfo(kind, "", object), nullptr);
        break;
      }
      case T::GARDENPARTY_chicken: SetChickenSettingPlace(touch->Index); break;
      default: break;
    }
    return;
  }
  if (auto* creator = object->GetComponent<TycoonGameObjectCreator>()) creator->AddItem();
}

void GardenPartyItemController::TouchedCompleteObject(const engine::RaycastHit& hit) {
  engine::GameObject* object = hit.gameObject();
  if (auto* plate = object->GetComponent<GardenPartyGame_ChickenSettingPlaceItem>(); plate && !plate->Data.empty()) {
    FrequencyFunction::OneShotAudio("Sounds/tap_common");
    SetChickenCooker(plate);
  }
  if (auto* shrimp = object->GetComponent<TycoonGameRawmaterial>()) {
    // The shrimp's level travels as text, so a cooked one arrives as "1" and is parsed again
    // further on.
    TycoonCompleteItemInfo& info = CreateItemInfo(C::Shrimp_chapter6, std::to_string(shrimp->Level), object);
    RelayToSettingPlace(info, shrimp);
    return;
  }
  if (auto* oven = object->GetComponent<GardenPartyGame_ChickenRawmaterialProcessor>()) {
    TycoonCompleteItemInfo& info = CreateItemInfo(C::Chicken_chapter6, oven->Data, object);
    engine::Ref<GardenPartyItemController> self(this);
    const TycoonCompleteItemInfo* held = &info;
    // The oven may answer a touch later, so the callback captures a reference to the controller
    // and the record's address by value, not this call's locals. It tests the controller before
    // removing the record.
    oven->TouchProcess(info, [self, held](bool remove) {
      if (remove && self) self->RemoveItemInfo(held);
    });
  }
  if (auto* item = object->GetComponent<GardenPartyGame_SettingPlaceItem>(); item && !item->Data.empty()) {
    // A finished plate shares its type with a loose shrimp, but its text is an order rather than a
    // level, so it goes to a receiver and not to the plates.
    TycoonCompleteItemInfo& info = CreateItemInfo(C::Shrimp_chapter6, item->Data, object);
    RelayToReceiver(info, item);
  }
  if (auto* made = object->GetComponent<TycoonGameCreatedObject>()) {
    const C kind = made->MyCompleteType;
    const std::string text = kind == C::Cake_chapter6 ? TycoonGameQuestionData::Chapter6CakeData()
                                                      : TycoonGameQuestionData::Chapter6DrinkData();
    RelayToReceiver(CreateItemInfo(kind, text, object), made);
  }
}

// Reaches only the pans and ovens in use, which Capacity has listed without nulls.
void GardenPartyItemController::PauseListener(bool state) {
  if (cakeCreator) cakeCreator->Pause(state);
  if (drinkCreator) drinkCreator->Pause(state);
  for (GardenPartyGame_RawmaterialProcessor* pan : Use_Shrimp_Cookers) pan->Pause(state);
  for (GardenPartyGame_ChickenRawmaterialProcessor* oven : Use_Chicken_Cookers) oven->Pause(state);
}

// The object is told first and the record removed last, so info must not be used afterwards; both
// callers end right after this call.
void GardenPartyItemController::Discard(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) {
  if (callbackObj) callbackObj->DeleteCallback(TycoonGameObjectTypeForDrop::Shrimp_Chapter6);
  RemoveItemInfo(&info);
}

void GardenPartyItemController::RealyToSettingPlaceListener(TycoonCompleteItemInfo& info,
                                                            TycoonGameCompleteObjParent* callbackObj) {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  // Only level 1 goes on to the plates. Text that is not a number counts as 0 and is held back
  // like a raw shrimp.
  if (info.type == C::Shrimp_chapter6 && tycoon_text::ParseInt(info.data).value_or(0) != 1) {
    // A raw or burnt shrimp goes nowhere but the trash, on a double touch.
    if (info.ValidDrop()) Discard(info, callbackObj);
    return;
  }
  SetSettingPlace(info, callbackObj);
}

// Offers the item to the first plate that finds it valid and stops there, even if that plate then
// refuses it. With two plates where the first already has its shrimp, a new shrimp goes to the
// second.
void GardenPartyItemController::SetSettingPlace(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) {
  for (GardenPartyGame_SettingPlace* plate : UseShrimpSettingPlace) {
    if (!plate->ValidRelay(info)) continue;
    // Stays -1 when the plate gives no answer, and then neither callback runs and the record is
    // kept. The value is read straight after Receive, so the plate has to answer before it
    // returns.
    int answer = -1;
    plate->Receive(info.type, info.data, [&answer](int value) { answer = value; });
    if (answer == 0) {
      if (callbackObj) callbackObj->ReceiveSuccessCallback();
      RemoveItemInfo(&info);
    } else if (answer == 1) {
      if (callbackObj) callbackObj->ReceiveFailCallback();
    }
    return;
  }
  // Garnish touches carry no data and are never thrown away.
  if (!info.data.empty() && info.ValidDrop()) Discard(info, callbackObj);
}

// Index 1 works the chopping board and never reaches the plate. Indexes 2 to 5 stand for garnishes
// 1 to 4, so 3 is garnish 2, and any other index means the chicken itself.
void GardenPartyItemController::SetChickenSettingPlace(int index) {
  if (!chickenSettingPlace) return;
  if (index == 1) {
    if (chickenSettingPlace->Go_Garnish1) chickenSettingPlace->Go_Garnish1->GoExposure();
    return;
  }
  C kind = C::Chicken_chapter6;
  switch (index) {
    case 2: kind = C::ChickenGarnish1_chapter6; break;
    case 3: kind = C::ChickenGarnish2_chapter6; break;
    case 4: kind = C::ChickenGarnish3_chapter6; break;
    case 5: kind = C::ChickenGarnish4_chapter6; break;
    default: break;
  }
  // ValidRelay comes first because the plate's receive step does not check that the chicken is
  // there. The answer is dropped, as no touched object waits for it.
  if (chickenSettingPlace->ValidRelay(kind)) chickenSettingPlace->Receive(kind, "", [](int) {});
}

// Moves the dish into the first oven not in use. If none is free, or no ovens are open, the plate
// gets the fail callback instead.
void GardenPartyItemController::SetChickenCooker(GardenPartyGame_ChickenSettingPlaceItem* item) {
  if (!item) return;
  for (GardenPartyGame_ChickenRawmaterialProcessor* oven : Use_Chicken_Cookers) {
    if (oven->IsExposure) continue;
    // The oven gets the text before the plate is told of success, so it does not depend on what
    // the plate does with its dish in that callback.
    oven->Processing(item->Data);
    item->ReceiveSuccessCallback();
    return;
  }
  item->ReceiveFailCallback();
}
