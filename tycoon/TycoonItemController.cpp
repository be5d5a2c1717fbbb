/*
 * Turns each released touch or mouse press into a ray from the controller's camera and passes what
 * it hits to one of the hooks a chapter overrides. Records of items in transit live in
 * gameInfoList, and a record's address is its identity: the callbacks given to serving places and
 * customers keep a pointer to it and use that pointer to remove it later. A taken item's record is
 * erased, while a refused item's record stays in the list.
 */
#include "tycoon/TycoonItemController.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/anim/Animator.h"
#include "shell/FrequencyFunction.h"
#include "shell/ObjectPunchScale.h"
#include "tycoon/TycoonGameCompleteObjParent.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonStationState.h"

namespace {

void Punch(engine::GameObject* object) {
  if (auto* punch = object->GetComponent<ObjectPunchScale>()) punch->Play(0.25f);
}

}  // namespace

void TycoonItemController::Initialize(const std::vector<bool>& values) {
  stationFlags = values;
  InitializeListener(values);
}

void TycoonItemController::Pause(bool state) {
  IsPause = state;
  PauseListener(state);
}

TycoonCompleteItemInfo& TycoonItemController::CreateItemInfo(TycoonCompleteItemType t, std::string data,
                                                             engine::GameObject* target) {
  for (TycoonCompleteItemInfo& info : gameInfoList) {
    // A null target never matches, so such an item gets a new record on each call.
    if (info.Go_Target.get() != target || !target) continue;
    info.type = t;
    info.data = std::move(data);
    return info;
  }
  return gameInfoList.emplace_back(t, std::move(data), target);
}

void TycoonItemController::RemoveItemInfo(const TycoonCompleteItemInfo* info) {
  // Compared by address, so two records with equal contents are not confused. References to the
  // removed record are dead afterwards.
  gameInfoList.remove_if([&](const TycoonCompleteItemInfo& held) { return &held == info; });
}

std::function<void(int)> TycoonItemController::PlaceAnswer(TycoonCompleteItemInfo& info,
                                                          TycoonGameCompleteObjParent* callbackObj) {
  TycoonCompleteItemInfo* held = &info;
  return [this, held, callbackObj](int answer) {
    if (answer == 0) {
      // The item hears of its success before the record is erased, so the record still exists
      // during that call.
      if (callbackObj) callbackObj->ReceiveSuccessCallback();
      RemoveItemInfo(held);
    } else if (answer == 1) {
      if (callbackObj) callbackObj->ReceiveFailCallback();
    }
  };
}

void TycoonItemController::RelayToReceiver(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) {
  FrequencyFunction::OneShotAudio("Sounds/tap_common_done");
  TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
  if (!spawner) return;
  // The callback tests self first, so an answer that comes after the controller is gone does not
  // touch its list.
  engine::Ref<TycoonItemController> self(this);
  TycoonCompleteItemInfo* held = &info;
  spawner->Receive(info, callbackObj, [self, held](bool remove) {
    if (remove && self) self->RemoveItemInfo(held);
  });
}

void TycoonItemController::Update() {
  const int touches = engine::Input::touchCount();
  if (touches >= 3) return;
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      if (touch.phase == engine::TouchPhase::Ended) TouchProcess({touch.position.x, touch.position.y, 0});
    }
    // A frame with touches does not read the mouse as well, so one tap is not processed twice.
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) TouchProcess(engine::Input::mousePosition());
}

void TycoonItemController::TouchProcess(engine::Vec3 touchPos) {
  if (!IsValidController || IsPause || tycoon_station::TutorialRunning() || !myCam) return;
  const engine::Ray ray = myCam->ScreenPointToRay(touchPos);
  engine::RaycastHit hit;
  // Stations are tried first: one anywhere along the ray wins over a finished item in front of it.
  if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, ReadyMask)) {
    FrequencyFunction::OneShotAudio("Sounds/tap_common");
    engine::GameObject* object = hit.gameObject();
    Punch(object);
    if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetTrigger("touch");
    TouchedReadyObject(hit);
  } else if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, CompleteMask)) {
    Punch(hit.gameObject());
    TouchedCompleteObject(hit);
  } else if (engine::Physics::Raycast(ray, hit)) {
    TouchedNormal(hit);
  }
}
