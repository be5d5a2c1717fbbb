/*
 * Turns taps into layers on the plate, dressed items or served items, with the chapter table
 * deciding which station does what. InitializeListener must come first: it binds the scene objects
 * through BindScene, then opens or closes them by flags. After that, TouchedReadyObject maps a
 * station to a slot number and relays a layer, while TouchedCompleteObject makes the text of a
 * finished item and relays it to the customers. Objects the scene lacks are logged once and stay
 * null, so later steps check for them.
 */
#include "tycoon/chapters/LayeredPlateItemController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/CircleProgressBar.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonGameGuideManager.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateDressedObject.h"
#include "tycoon/chapters/LayeredPlateSettingPlace.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

using tycoon_station::Show;

namespace {

// The slot of a station type in the controller's station list, -1 for the base and any other.
int StationSlot(const LayeredPlateChapter& c, TycoonObjectType type) {
  // Slots 0 to 2 are first layers, 3 to 5 optional layers, 6 and 7 sub layers and 8 the dressing
  // station. For the dishes, SEAFOOD_garnish2 is optionalStations[1] and gives 4. BindScene, the
  // flags and the tap handler share this numbering.
  for (int i = 0; i < 3; ++i) {
    if (type == c.firstStations[i]) return i;
    if (type == c.optionalStations[i]) return 3 + i;
  }
  if (type == c.subStations[0]) return 6;
  if (type == c.subStations[1]) return 7;
  if (type == c.dressStation) return 8;
  return -1;
}

}  // namespace

void LayeredPlateItemController::BindScene() {
  // Without this guard a second initialisation would append the same items to dressables again.
  if (bound_) return;
  bound_ = true;
  for (TycoonGameUserTouchObject* source : engine::FindObjectsOfType<TycoonGameUserTouchObject>(true)) {
    // The first object found of a type is kept and later duplicates are ignored, here and for the
    // stations and creators below.
    if (source->type == chapter_.baseStation && !baseStation) baseStation = source->gameObject();
    if (const int slot = StationSlot(chapter_, source->type); slot >= 0 && !stations[slot])
      stations[slot] = source->gameObject();
  }
  if (const auto plates = engine::FindObjectsOfType<LayeredPlateSettingPlace>(true); !plates.empty()) plate = plates.front();
  for (TycoonGameObjectCreator* creator : engine::FindObjectsOfType<TycoonGameObjectCreator>(true)) {
    if (creator->myType == chapter_.processingCreator && !processingCreator) processingCreator = creator;
    if (creator->myType == chapter_.autoCreator && !autoCreator) autoCreator = creator;
  }
  // Items are collected in the creator's own order, which DressLast depends on when it walks the
  // list backwards.
  if (autoCreator)
    for (TycoonGameCreatedObject* item : autoCreator->Items)
      if (auto* dressable = dynamic_cast<LayeredPlateDressedObject*>(item)) dressables.push_back(dressable);

  const std::string name = gameObject()->name();
  auto missing = [&](const std::string& what) { engine::Log::Error(name + ": the scene has no " + what); };
  for (int i = 0; i < 9; ++i)
    if (!stations[i]) {
      const TycoonObjectType type = i < 3 ? chapter_.firstStations[i] : i < 6 ? chapter_.optionalStations[i - 3]
                                    : i < 8 ? chapter_.subStations[i - 6] : chapter_.dressStation;
      missing("station " + std::string(TycoonObjectTypeName(type)));
    }
  if (!baseStation) missing("station " + std::string(TycoonObjectTypeName(chapter_.baseStation)));
  if (!plate) missing("plate");
  if (!processingCreator) missing("creator " + std::string(TycoonObjectTypeName(chapter_.processingCreator)));
  if (!autoCreator) missing("creator " + std::string(TycoonObjectTypeName(chapter_.autoCreator)));
}

void LayeredPlateItemController::InitializeListener(const std::vector<bool>& values) {
  BindScene();
  // A list that is too short counts as false for the absent entries, so those stations are closed
  // rather than read out of range.
  auto flag = [&](std::size_t i) { return i < values.size() && values[i]; };
  // Flag order differs from slot order at the end: flags 0 to 7 are the layer stations, 8 the
  // processing creator, 9 the automatic creator, and 10 the dressing station in slot 8.
  for (std::size_t i = 0; i < 8; ++i) Show(stations[i], flag(i));
  auto showCreator = [](TycoonGameObjectCreator* creator, bool on) {
    if (!creator) return;
    Show(creator, on);
    Show(creator->ReadyProgressBar, on);
    Show(creator->TrashProgressBar, on);
  };
  showCreator(processingCreator, flag(8));
  showCreator(autoCreator, flag(9));
  Show(stations[8], flag(10));
  if (plate) plate->Initialize();
}

void LayeredPlateItemController::RelayLayer(TycoonCompleteItemType type, std::string data, engine::GameObject* target,
                                            const std::string& sound) {
  // A fresh record each tap, never kept in the items in transit: the plate answers at once.
  TycoonCompleteItemInfo info(type, std::move(data), target);
  RelayToSettingPlace(info, nullptr);
  FrequencyFunction::OneShotAudio(sound);
}

void LayeredPlateItemController::DressLast() {
  // Searching from the end picks the last item that is shown and undressed: with three shown items
  // of which the third is dressed, the second is taken. If none qualifies, no sound plays.
  for (auto it = dressables.rbegin(); it != dressables.rend(); ++it) {
    LayeredPlateDressedObject* item = *it;
    if (!item->gameObject()->activeSelf() || item->IsSetSkin) continue;
    item->Dress(LayeredPlateChapter::Look(chapter_.dressStation));
    FrequencyFunction::OneShotAudio(chapter_.dressSound);
    return;
  }
}

void LayeredPlateItemController::HideGuide() const {
  if (!chapter_.guides) return;
  TycoonGameManager* session = TycoonGameManager::Instance();
  // Only a shown guide has anything to hide; most taps find none.
  if (session && session->guideManager && session->guideManager->IsOn) session->GuideOff();
}

void LayeredPlateItemController::TouchedReadyObject(const engine::RaycastHit& hit) {
  engine::GameObject* object = hit.gameObject();
  auto* source = object->GetComponent<TycoonGameUserTouchObject>();
  // An object without a touch component may be a creator. Only one of the processing creator's
  // type reacts; a tap on the automatic creator does nothing.
  if (!source) {
    auto* creator = object->GetComponent<TycoonGameObjectCreator>();
    if (creator && processingCreator && creator->myType == processingCreator->myType) processingCreator->AddItem();
    return;
  }
  const LayeredPlateChapter& c = chapter_;
  const TycoonObjectType type = source->type;
  if (type == c.baseStation) {
    HideGuide();
    RelayLayer(c.baseKind, "", nullptr, c.baseSound);
    return;
  }
  const int slot = StationSlot(c, type);
  if (slot < 0) return;
  // The slot yields both kind and text: slot 1 sends firstKind with "1", slot 4 sends
  // optionalKinds[1] with empty text, and slot 7 sends subKind with "1".
  if (slot < 3) RelayLayer(c.firstKind, std::to_string(slot), object, c.firstSound);
  else if (slot < 6) RelayLayer(c.optionalKinds[slot - 3], "", object, c.optionalSound);
  else if (slot < 8) RelayLayer(c.subKind, std::to_string(slot - 6), object, c.subSound);
  else {
    HideGuide();
    DressLast();
  }
}

void LayeredPlateItemController::TouchedCompleteObject(const engine::RaycastHit& hit) {
  engine::GameObject* object = hit.gameObject();
  TycoonGameCompleteObjParent* served = nullptr;
  TycoonCompleteItemType kind{};
  std::string text;
  if (auto* made = object->GetComponent<TycoonGameCreatedObject>()) {
    kind = made->MyCompleteType;
    // Any created item that is not of the processed kind is taken as the automatic one, and its
    // text depends on whether it was dressed.
    text = kind == chapter_.processedKind ? chapter_.ProcessedData() : chapter_.AutoData(made->IsSetSkin);
    served = made;
  } else if (auto* item = object->GetComponent<LayeredPlateSettingPlaceItem>()) {
    // A plate item with empty Data has nothing to serve, so the tap ends before any relay.
    if (item->Data.empty()) return;
    kind = chapter_.plateKind;
    text = chapter_.PlateData(item->Data);
    served = item;
  } else {
    return;
  }
  RelayToReceiver(CreateItemInfo(kind, std::move(text), object), served);
}

void LayeredPlateItemController::PauseListener(bool state) {
  if (processingCreator) processingCreator->Pause(state);
  if (autoCreator) autoCreator->Pause(state);
}

void LayeredPlateItemController::RealyToSettingPlaceListener(TycoonCompleteItemInfo& info,
                                                             TycoonGameCompleteObjParent* callbackObj) {
  // With no plate bound the layer is dropped, and PlaceAnswer is not called either.
  if (plate) plate->Receive(info.type, info.data, PlaceAnswer(info, callbackObj));
}
