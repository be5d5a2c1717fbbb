/*
 * Opens and closes popups while one shared count of the open ones decides when the house camera
 * takes input again. Opening fits the root to the screen, raises the count once and blocks the
 * camera. Closing lowers the count, frees the camera at zero unless a store or open note remains,
 * and then runs the popup's own hook. Back-key entries are separate: a popup that adds one must
 * remove it itself, normally in that hook.
 */
#include "shell/PopupManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "house/CameraManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/ResolutionController.h"
#include "shop/Popup_Store.h"
#include "story/MasterNote.h"

namespace {
engine::Ref<PopupManager> instance;
}

PopupManager* PopupManager::Instance() { return engine::CachedInstance(instance); }

void PopupManager::OpenPopup(bool isAnimation, bool isDefaultOpenSound, engine::GameObject* target) {
  // The fit is multiplied into the current scale, so it may run only once: at a fit of 0.8, a
  // second opening would shrink the popup to 0.64.
  if (!fitted_) {
    fitted_ = true;
    const float fit = ResolutionController::FitScale();
    const engine::Vec3 s = transform()->localScale();
    if (fit != 1) transform()->SetLocalScale({s.x * fit, s.y * fit, s.z});
  }
  if (isDefaultOpenSound) FrequencyFunction::OneShotAudio("Sounds/popup_open", {}, 1);
  if (!isOpenCounterFlag) {
    isOpenCounterFlag = true;
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = true;
    ++PopupAdministrator::PopupOpenCount;
  }
  if (isAnimation) OpenPopupAnimation(target);
}

void PopupManager::OpenPopupAnimation(engine::GameObject* target) {
  StartCoroutine(OpenAnimation(target ? target : gameObject()));
}

engine::Routine PopupManager::OpenAnimation(engine::Ref<engine::GameObject> target) {
  co_await engine::EndOfFrame();
  // The reference may have emptied during the wait, when the popup closed in the frame it opened.
  if (!target) co_return;
  engine::Tweens::PunchScale(target->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 2, 1.0f)->SetEase(engine::Ease::OutBack);
}

bool PopupManager::MayReleaseCamera() {
  // What is already on its way out (destroyed this frame) no longer holds the camera.
  for (Popup_Store* store : engine::FindObjectsOfType<Popup_Store>())
    if (!store->gameObject()->destroyQueued()) return false;
  for (MasterNote* note : engine::FindObjectsOfType<MasterNote>())
    if (note->IsOpen && !note->gameObject()->destroyQueued()) return false;
  return true;
}

void PopupManager::Die(bool isDefaultOpenSound) {
  if (isDefaultOpenSound) FrequencyFunction::OneShotAudio("Sounds/popup_closed", {}, 1);
  // Only a counted popup lowers the count, so closing one that never opened cannot give camera
  // input back under a popup that is still open. The flag clears so a reused popup counts again.
  if (isOpenCounterFlag) {
    isOpenCounterFlag = false;
    --PopupAdministrator::PopupOpenCount;
  }
  if (PopupAdministrator::PopupOpenCount <= 0) {
    PopupAdministrator::PopupOpenCount = 0;
    if (MayReleaseCamera())
      if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
  }
  // The hook comes last because overrides destroy the popup, and by then the count and camera are
  // settled.
  DieListener();
}

void PopupManager::AddBackKey(std::string handlerName) {
  if (backKeyAdded_) return;  // a popup re-initialised in place keeps its one entry
  if (BackButtonManager* back = BackButtonManager::Instance()) {
    back->Add(this, std::move(handlerName));
    backKeyAdded_ = true;
  }
}

void PopupManager::RemoveBackKey() {
  // The removal names no popup, so without this flag a popup that added no entry would take away
  // another one's.
  if (backKeyAdded_)
    if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  backKeyAdded_ = false;
}

void PopupManager::RemoveBackKeyAndDestroy() {
  RemoveBackKey();
  engine::Destroy(gameObject());
}

void PopupManager::ClickAndDie() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}
