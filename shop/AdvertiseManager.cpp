#include "shop/AdvertiseManager.h"

#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"

engine::Ref<AdvertiseManager> AdvertiseManager::cache_;

AdvertiseManager* AdvertiseManager::Instance() { return engine::CachedInstance(cache_); }

void AdvertiseManager::ShowRewardVideo(std::function<void()> /*getReward*/, const std::string& placementName) {
  if (!BackendManager::IsConnectedInternet()) {
    PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_CheckInternet"), Localization::Get("UI_Yes"),
                                         Localization::Get("UI_No"), {0, 0, -1000}, nullptr, true, false);
    return;
  }
  engine::Log::Info("AdvertiseManager: no rewarded video is ready for \"" + placementName + "\"");
}
