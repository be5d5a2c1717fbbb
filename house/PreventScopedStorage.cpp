/*
 * Waits one frame, then compares the system level and switches the button off if one is assigned.
 */
#include "house/PreventScopedStorage.h"

#include "engine/GameObject.h"
#include "platform/ExternalManager.h"

void PreventScopedStorage::Start() { StartCoroutine(HideLater()); }

engine::Routine PreventScopedStorage::HideLater() {
  co_await engine::NextFrame();
  if (Go_CaptureBtn && ExternalManager::getSDKInt() >= ScopedStorageLevel) Go_CaptureBtn->SetActive(false);
}
