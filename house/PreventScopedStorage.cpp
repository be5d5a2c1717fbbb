#include "house/PreventScopedStorage.h"

#include "engine/GameObject.h"
#include "platform/ExternalManager.h"

void PreventScopedStorage::Start() { StartCoroutine(HideWhenScoped()); }

engine::Routine PreventScopedStorage::HideWhenScoped() {
  co_await engine::NextFrame();
  if (Go_CaptureBtn && ExternalManager::getSDKInt() >= ScopedStorageLevel) Go_CaptureBtn->SetActive(false);
}
