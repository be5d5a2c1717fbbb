#include "shop/AdvertiseManager.h"

#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"

engine::Ref<AdvertiseManager> AdvertiseManager::cache_;

AdvertiseManager* AdvertiseManager::Instance() { return engine::CachedInstance(cache_); }

void AdvertiseManager::ShowRewardVideo(std::function<void()> getReward, const std::string& placementName) {
  if (!BackendManager::IsConnectedInternet()) {
    // 50 in front of the camera, over whatever asked for the video.
    const engine::Camera* camera = engine::Camera::main();
    const float z = (camera ? camera->transform()->position().z : 0.0f) + 50;
    PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_CheckInternet"), Localization::Get("UI_Yes"),
                                         Localization::Get("UI_No"), {0, 0, z}, nullptr, true, false);
    return;
  }
  if (!videoReady) return;
  shownPlacements.push_back(placementName);
  if (watchToReward && getReward) getReward();
}
