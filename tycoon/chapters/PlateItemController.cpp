#include "tycoon/chapters/PlateItemController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonHarness.h"
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateCooker.h"
#include "tycoon/chapters/PlatePlaceItem.h"
#include "tycoon/chapters/PlateRawmaterial.h"
#include "tycoon/chapters/PlateServingPlace.h"

namespace {

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// The food level of a food text "side|level"; a field that does not read counts 0.
int LevelOfData(const std::string& data) {
  const std::size_t bar = data.find('|');
  if (bar == std::string::npos) return 0;
  try {
    return std::stoi(data.substr(bar + 1));
  } catch (...) {
    return 0;
  }
}

TycoonGameManager* Session() { return TycoonGameManager::Instance(); }

}  // namespace

void PlateItemController::BindStations() {
  if (bound_) return;
  bound_ = true;
  for (PlateCooker* cooker : engine::FindObjectsOfType<PlateCooker>(true))
    if (&cooker->chapter() == chapter_) cookers[cooker->Side()].push_back(cooker);
  for (PlateServingPlace* place : engine::FindObjectsOfType<PlateServingPlace>(true))
    if (&place->chapter() == chapter_) places[place->Side()].push_back(place);
  for (TycoonGameObjectCreator* creator : engine::FindObjectsOfType<TycoonGameObjectCreator>(true)) {
    if (creator->myChildType == chapter_->drinkLook && !drinkCreator) drinkCreator = creator;
    if (creator->myChildType == chapter_->extraLook && !extraCreator) extraCreator = creator;
  }
  for (TycoonGameUserTouchObject* source : engine::FindObjectsOfType<TycoonGameUserTouchObject>(true)) {
    for (int side = 0; side < 2; ++side) {
      if (source->type == chapter_->source[side] && !Go_MainCreator[side]) Go_MainCreator[side] = source->gameObject();
      if (source->type == chapter_->bowlSource[side] && !Go_BowlCreator[side]) Go_BowlCreator[side] = source->gameObject();
      if (source->type == chapter_->sideDish[side] && !Go_DecoCreator[side]) Go_DecoCreator[side] = source->gameObject();
    }
  }
}

void PlateItemController::UseStations(int side, bool open) {
  useCookers[side].clear();
  usePlaces[side].clear();
  auto use = [&](auto& all, auto& used, TycoonObjectType station, const char* kind) {
    const int wanted = open ? TycoonCV::ObjectCreateAmount(station, -1) : 0;
    if (wanted > static_cast<int>(all.size()))
      engine::Log::Warning(std::string(kind) + " of " + std::string(TycoonObjectTypeName(station)) + ": the stage uses " +
                           std::to_string(wanted) + " but the scene holds " + std::to_string(all.size()) +
                           "; those present are used");
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (static_cast<int>(i) < wanted) {
        all[i]->Initialize();
        used.push_back(all[i]);
      } else {
        all[i]->SetOff();
      }
    }
  };
  use(cookers[side], useCookers[side], chapter_->cookerStation[side], "cookers");
  use(places[side], usePlaces[side], chapter_->placeStation[side], "serving places");
}

void PlateItemController::InitializeListener(const std::vector<bool>& values) {
  BindStations();
  auto flag = [&](std::size_t i) { return i < values.size() && values[i]; };
  Show(Go_MainCreator[0], flag(0));
  Show(Go_BowlCreator[0], flag(0));
  Show(Go_DecoCreator[0], flag(1));
  Show(Go_MainCreator[1], flag(2));
  Show(Go_BowlCreator[1], flag(2));
  Show(Go_DecoCreator[1], flag(3));
  if (drinkCreator) Show(drinkCreator->gameObject(), flag(4));
  if (extraCreator) Show(extraCreator->gameObject(), flag(5));
  UseStations(0, flag(0));
  UseStations(1, flag(2));
  AutoSettingToSettingPlace();
}

void PlateItemController::PauseListener(bool state) {
  if (drinkCreator) drinkCreator->Pause(state);
  if (extraCreator) extraCreator->Pause(state);
  for (const auto& list : useCookers)
    for (PlateCooker* cooker : list) cooker->Pause(state);
}

void PlateItemController::GuideOff() {
  if (TycoonGameManager* session = Session()) session->GuideOff();
}

void PlateItemController::SetCookerListener(TycoonObjectType type) {
  SettingToCooker(useCookers[type == chapter_->source[0] ? 0 : 1], type);
}

void PlateItemController::SettingToCooker(const std::vector<PlateCooker*>& list, TycoonObjectType type) {
  for (PlateCooker* cooker : list) {
    if (cooker->IsExpsure()) continue;
    GuideOff();
    cooker->Processing(TycoonCV::UpgradeItemSpriteIndex(type));
    return;
  }
}

void PlateItemController::SetOpenBowlListener(TycoonObjectType type) {
  SettingToOpenBowl(usePlaces[type == chapter_->bowlSource[0] ? 0 : 1], type);
}

void PlateItemController::SettingToOpenBowl(const std::vector<PlateServingPlace*>& list, TycoonObjectType type) {
  for (PlateServingPlace* place : list) {
    if (place->SetBowl) continue;
    GuideOff();
    place->Receive(chapter_->bowl, std::to_string(TycoonCV::UpgradeItemSpriteIndex(type)), [](int) {});
    return;
  }
}

bool PlateItemController::AutoBowls() const {
  if (UserManager::user) {
    const TycoonGameManager* session = TycoonGameManager::Instance();
    return session && session->StageIndex < chapter_->bowlThreshold;
  }
#ifdef QUILLBIT_DEV_TOOLS
  if (const TycoonTest* harness = TycoonTest::Instance()) return harness->TestStage <= chapter_->bowlThreshold;
#endif
  return false;
}

void PlateItemController::AutoSettingToSettingPlace() {
  if (!AutoBowls()) return;
  Show(Go_BowlCreator[0], false);
  Show(Go_BowlCreator[1], false);
  for (int side = 0; side < 2; ++side) {
    const int amount = TycoonCV::ObjectCreateAmount(chapter_->placeStation[side], -1);
    for (int i = 0; i < amount; ++i) SettingToOpenBowl(usePlaces[side], chapter_->bowlSource[side]);
  }
}

void PlateItemController::TouchedReadyObject(const engine::RaycastHit& hit) {
  engine::GameObject* object = hit.gameObject();
  if (auto* source = object->GetComponent<TycoonGameUserTouchObject>()) {
    const TycoonObjectType type = source->type;
    for (int side = 0; side < 2; ++side) {
      if (type == chapter_->source[side]) return SettingToCooker(useCookers[side], type);
      if (type == chapter_->bowlSource[side]) return SettingToOpenBowl(usePlaces[side], type);
      if (type == chapter_->sideDish[side]) {
        // The side dish has no object of its own: its record sits on the source, so a second touch
        // of the source finds its discard armed.
        RelayToSettingPlace(CreateItemInfo(chapter_->decoration, side == 0 ? "1|0" : "0|0", object), nullptr);
        return;
      }
    }
    return;
  }
  if (auto* creator = object->GetComponent<TycoonGameObjectCreator>()) creator->AddItem();
}

void PlateItemController::TouchedCompleteObject(const engine::RaycastHit& hit) {
  engine::GameObject* object = hit.gameObject();
  if (auto* food = object->GetComponent<PlateRawmaterial>()) {
    const std::string data = std::string(food->IsFirstSide ? "1" : "0") + "|" + std::to_string(food->Level);
    RelayToSettingPlace(CreateItemInfo(chapter_->raw, data, object), food);
    return;
  }
  if (auto* made = object->GetComponent<TycoonGameCreatedObject>()) {
    const std::string data = made->MyCompleteType == chapter_->extra ? chapter_->ExtraData() : chapter_->DrinkData();
    RelayToReceiver(CreateItemInfo(made->MyCompleteType, data, object), made);
    return;
  }
  if (auto* plate = object->GetComponent<PlatePlaceItem>()) {
    if (!plate->Data.empty()) RelayToReceiver(CreateItemInfo(chapter_->plate, chapter_->PlateData(plate->Data), object), plate);
    AutoSettingToSettingPlace();
  }
}

void PlateItemController::RealyToSettingPlaceListener(TycoonCompleteItemInfo& info,
                                                      TycoonGameCompleteObjParent* callbackObj) {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  const int side = PlateChapterTable::SideOfData(info.data);
  if (info.type != chapter_->raw || LevelOfData(info.data) == 1) {
    SetSettingPlace(usePlaces[side], side, info, callbackObj);
    return;
  }
  // Food still cooking or burnt goes nowhere; only the double touch throws it away.
  if (!info.ValidDrop()) return;
  if (chapter_->guidePointer) GuideOff();
  if (callbackObj) callbackObj->DeleteCallback(chapter_->discard[side]);
  RemoveItemInfo(&info);
}

void PlateItemController::SetSettingPlace(const std::vector<PlateServingPlace*>& list, int side,
                                          TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) {
  for (PlateServingPlace* place : list) {
    if (!place->ValidRelay(info)) continue;
    if (chapter_->guidePointer) GuideOff();
    // A side dish comes with no object; the outcome callbacks then have no one to tell.
    place->Receive(info.type, info.data, PlaceAnswer(info, callbackObj));
    return;
  }
  if (info.ValidDrop()) {
    if (callbackObj) callbackObj->DeleteCallback(chapter_->discard[PlateChapterTable::SideOfData(info.data)]);
    RemoveItemInfo(&info);
    return;
  }
  if (info.type == chapter_->decoration && chapter_->guidePointer) GuideForSideDish(side);
}

void PlateItemController::GuideForSideDish(int side) {
  TycoonGameManager* session = Session();
  if (!session) return;
  const std::vector<PlateCooker*>& list = useCookers[side];
  int burnt = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]->IsExpsure()) continue;
    if (list[i]->MaterialLevel() <= 1) return session->GuideOn(chapter_->source[side], static_cast<int>(i));
    ++burnt;
  }
  if (burnt < static_cast<int>(list.size()))
    session->GuideOn(chapter_->cookerStation[side], 0);
  else
    session->GuideOn(chapter_->source[side], 0);
}
