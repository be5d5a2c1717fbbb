/*
 * Runs the repair chapter's stations: it finds them, switches them on for the stage and turns
 * touches into item records bound for a basket or a receiver. InitializeListener must come first,
 * since touches and pauses work on the UseFixers and UseSettingPlace lists it fills. Parts for a
 * board are offered to the baskets in RealyToSettingPlaceListener, and the chosen basket's answer
 * comes back to BasketAnswer, where the item is told and its record is removed or kept.
 */
#include "tycoon/chapters/RepairItemController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/UserManager.h"
#include "shell/CircleProgressBar.h"
#include "shell/FrequencyFunction.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonHarness.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/TycoonText.h"
#include "tycoon/chapters/PaintItem.h"
#include "tycoon/chapters/PaintMixer.h"
#include "tycoon/chapters/RepairGame_RawmaterialProcessor.h"
#include "tycoon/chapters/RepairGame_SettingPlace.h"
#include "tycoon/chapters/RepairGame_SettingPlaceItem.h"

using tycoon_station::Show;

namespace {

using T = TycoonObjectType;
using C = TycoonCompleteItemType;

// A list that is too short reads as false, so with two values the screw source and rope creator
// stay hidden.
bool Flag(const std::vector<bool>& values, std::size_t i) { return i < values.size() && values[i]; }

// Rebuilds the list of stations in use from the front of the full list. With three stations and an
// amount of 2, stations 0 and 1 are initialised and listed and 2 is set off; with an amount of 4 a
// warning is logged and all three are used.
template <typename Station>
void TakeInUse(const std::vector<Station*>& all, std::vector<Station*>& inUse, int amount, const char* what) {
  inUse.clear();
  if (amount > static_cast<int>(all.size()))
    engine::Log::Warning("RepairItemController: " + std::to_string(amount) + " " + what + " in use but the scene has " +
                         std::to_string(all.size()));
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i) < amount) {
      all[i]->Initialize();
      inUse.push_back(all[i]);
    } else {
      all[i]->SetOff();
    }
  }
}

}  // namespace

int RepairItemController::ReferenceStage() {
  if (UserManager::user) return UserManager::CurStageIndex();
#ifdef QUILLBIT_DEV_TOOLS
  // TestStage counts from 1 and the stage index from 0, so test stage 5 gives 4.
  if (TycoonTest* harness = TycoonTest::Instance()) return harness->TestStage - 1;
#endif
  return 0;
}

void RepairItemController::FindStations() {
  if (fixers.empty()) fixers = engine::FindObjectsOfType<RepairGame_RawmaterialProcessor>(true);
  if (settingPlace.empty()) settingPlace = engine::FindObjectsOfType<RepairGame_SettingPlace>(true);
  if (!mixer) mixer = engine::FindObjectOfType<PaintMixer>(true);
  for (TycoonGameObjectCreator* creator : engine::FindObjectsOfType<TycoonGameObjectCreator>(true))
    if (!auto_creator && creator->myType == T::REPAIR_ropeCreator) auto_creator = creator;
  for (TycoonGameUserTouchObject* source : engine::FindObjectsOfType<TycoonGameUserTouchObject>(true)) {
    if (!Go_NailCreator && source->type == T::REPAIR_nail) Go_NailCreator = source->gameObject();
    if (!Go_ScrewCreator && source->type == T::REPAIR_screw) Go_ScrewCreator = source->gameObject();
  }
  // Of several objects with this name the last one is kept, while the two loops above keep the
  // first match.
  if (!Go_MixerGuide)
    for (const auto& object : engine::Engine::Current().objects())
      if (object->name() == "Go_MixerGuide") Go_MixerGuide = object.get();
}

void RepairItemController::InitializeListener(const std::vector<bool>& values) {
  FindStations();
  const int reference = ReferenceStage();
  // The stage index starts at 0, hence the minus one: an opening stage of 5 shows the guide from
  // index 4. Live ops shows it at any stage.
  Show(Go_MixerGuide, reference >= TycoonCV::PaintMixOpenStage - 1 || StaticSetting::IsEnterLiveOpsToGame);
  // The values stand for mixer, nail, screw and rope creator, in that order. Progress bars are
  // switched separately, with the same value as their station.
  if (mixer) {
    Show(mixer, Flag(values, 0));
    Show(mixer->PgBar_Merge, Flag(values, 0));
  }
  Show(Go_NailCreator, Flag(values, 1));
  Show(Go_ScrewCreator, Flag(values, 2));
  if (auto_creator) {
    Show(auto_creator, Flag(values, 3));
    Show(auto_creator->ReadyProgressBar, Flag(values, 3));
    Show(auto_creator->TrashProgressBar, Flag(values, 3));
  }
  TakeInUse(fixers, UseFixers, TycoonCV::ObjectCreateAmount(T::REPAIR_woodCreator, -1), "work benches");
  TakeInUse(settingPlace, UseSettingPlace, TycoonCV::ObjectCreateAmount(T::REPAIR_basket, -1), "baskets");
}

void RepairItemController::PauseListener(bool state) {
  if (mixer) mixer->Pause(state);
  if (auto_creator) auto_creator->Pause(state);
  for (RepairGame_RawmaterialProcessor* bench : UseFixers) bench->Pause(state);
}

void RepairItemController::TouchedReadyObject(const engine::RaycastHit& hit) {
  auto* source = hit.gameObject()->GetComponent<TycoonGameUserTouchObject>();
  if (!source) return;
  switch (source->type) {
    case T::REPAIR_wood:
      // The first bench in use whose IsExpsure() is false takes the wood; when there is none, the
      // touch does nothing.
      for (RepairGame_RawmaterialProcessor* bench : UseFixers) {
        if (bench->IsExpsure()) continue;
        bench->Processing(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_wood));
        return;
      }
      return;
    case T::REPAIR_paint:
      if (mixer) mixer->AddPaint(source->Index);
      return;
    case T::REPAIR_screw:
      RelayToSettingPlace(CreateItemInfo(C::Screw, "0", source->gameObject()), nullptr);
      return;
    case T::REPAIR_nail:
      RelayToSettingPlace(CreateItemInfo(C::Nail, "0", source->gameObject()), nullptr);
      return;
    default: return;
  }
}

// The component found on the touched object decides where it goes: wood to a basket, the rest to a
// receiver. A board with empty Data is ignored, as there is nothing on it to hand over.
void RepairItemController::TouchedCompleteObject(const engine::RaycastHit& hit) {
  engine::GameObject* object = hit.gameObject();
  if (auto* wood = object->GetComponent<TycoonGameRawmaterial>()) {
    RelayToSettingPlace(CreateItemInfo(C::Wood_chapter1, std::to_string(wood->Level), object), wood);
  } else if (auto* pot = object->GetComponent<PaintItem>()) {
    RelayToReceiver(CreateItemInfo(C::Paint, TycoonGameQuestionData::Chapter1PaintData(pot->Index), object), pot);
  } else if (auto* rope = object->GetComponent<TycoonGameCreatedObject>()) {
    RelayToReceiver(CreateItemInfo(rope->MyCompleteType, TycoonGameQuestionData::Chapter1RopeData(), object), rope);
  } else if (auto* board = object->GetComponent<RepairGame_SettingPlaceItem>(); board && !board->Data.empty()) {
    RelayToReceiver(
        CreateItemInfo(C::SettingItem_chapter1, TycoonGameQuestionData::Chapter1SettingPlaceData(board->Data), object),
        board);
  }
}

void RepairItemController::TouchedNormal(const engine::RaycastHit& hit) {
  if (hit.tag() != "Mixer") return;
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  if (mixer) mixer->StartPaintMix();
}

void RepairItemController::RealyToSettingPlaceListener(TycoonCompleteItemInfo& info,
                                                       TycoonGameCompleteObjParent* callbackObj) {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  // Wood still being worked, or broken, is never offered; it can only be thrown away.
  const bool placeable =
      info.type != C::Wood_chapter1 || tycoon_text::ParseInt(info.data).value_or(0) == 1;
  if (placeable) {
    // Only the first basket that accepts is asked; its answer settles the matter, so a refusal
    // does not move on to the next one.
    for (RepairGame_SettingPlace* basket : UseSettingPlace) {
      if (!basket->ValidRelay(info)) continue;
      // The record is kept by address and must last until the answer, while the references notice
      // if the controller or the item is gone.
      TycoonCompleteItemInfo* held = &info;
      engine::Ref<RepairItemController> self(this);
      engine::Ref<TycoonGameCompleteObjParent> item(callbackObj);
      basket->Receive(info.type, info.data, [self, held, item, hadItem = callbackObj != nullptr](int answer) {
        // The item may have gone by the time a basket answers; a relay made without one has none.
        if (self && (!hadItem || item)) self->BasketAnswer(answer, held, item.get());
      });
      return;
    }
  }
  // Reached by wood whose data is not 1 and by parts no basket accepts. The record is removed
  // last, because info refers to it.
  if (info.ValidDrop()) {
    if (callbackObj) callbackObj->DeleteCallback(TycoonGameObjectTypeForDrop::Wood_Chapter1);
    RemoveItemInfo(&info);
  }
}

// A taken item's record is removed, a refused one keeps it, and broken wood goes only if
// ValidDrop() allows it, as in the listener above.
void RepairItemController::BasketAnswer(int answer, TycoonCompleteItemInfo* info, TycoonGameCompleteObjParent* callbackObj) {
  // Nails and screws are relayed with no item object behind them: only the record goes.
  switch (answer) {
    case 0:
      if (callbackObj) callbackObj->ReceiveSuccessCallback();
      RemoveItemInfo(info);
      return;
    case 1:
      if (callbackObj) callbackObj->ReceiveFailCallback();
      return;
    case 2:
      if (!info->ValidDrop()) return;
      if (callbackObj) callbackObj->DeleteCallback(TycoonGameObjectTypeForDrop::Wood_Chapter1);
      RemoveItemInfo(info);
      return;
    default: return;
  }
}
