// Daily mission counts and the queue of mission-complete banners.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/MissionBanner.h"

std::deque<MissionBannerDataStruct> UserManager::bannerQueue;

void UserManager::AddDailyMissionCount(DailyMissionType type, int sum) {
  if (!user) return;
  const auto& removed = UserCV::TycoonAllClear_RemovedDailyMissions;
  if (IsAllClearStage() && std::find(removed.begin(), removed.end(), type) != removed.end()) return;
  VolatilityMission& missions = user->volatilityMission;
  if (!missions.IsClear(type)) missions.DoMission(type, sum);
  if (missions.IsClear(type) && !missions.IsShowBanner(type)) {
    missions.SetBanner(type);
    // Kept at once, so a restart does not show the same banner again.
    Save(false);
    AddMissionBannerQueue(MissionType::Daily, static_cast<int>(type));
  }
}

void UserManager::AddWeeklyMissionCount(WeeklyMissionType /*type*/, int /*sum*/) {}

int UserManager::GetMissionStandardCount(MissionType type, bool CheckException) {
  return user ? user->volatilityMission.AllClearMissionStandardCount(type, CheckException) : 0;
}
int UserManager::GetMissionCount(MissionType type) { return user ? user->volatilityMission.ClearedMissionCount(type) : 0; }
int UserManager::GetMissionValue(MissionType type, int index) {
  return user ? user->volatilityMission.MissionOfValue(type, index) : 0;
}
int UserManager::GetDailyMissionValue(DailyMissionType type) {
  return user ? user->volatilityMission.MissionOfValue(type) : 0;
}
int UserManager::GetWeeklyMissionValue(WeeklyMissionType type) {
  return user ? user->volatilityMission.MissionOfValue(type) : 0;
}
int UserManager::GetMissionStandardValue(MissionType type, int index) {
  return user ? user->volatilityMission.MissionOfStandardValue(type, index) : 0;
}
int UserManager::GetDailyMissionStandardValue(DailyMissionType type) {
  return user ? user->volatilityMission.MissionOfStandardValue(type) : 0;
}
int UserManager::GetWeeklyMissionStandardValue(WeeklyMissionType type) {
  return user ? user->volatilityMission.MissionOfStandardValue(type) : 0;
}
bool UserManager::IsClearMission(MissionType type, int index) {
  return user && user->volatilityMission.IsClear(type, index);
}
bool UserManager::IsClearMission(DailyMissionType type) { return user && user->volatilityMission.IsClear(type); }
bool UserManager::IsClearMission(WeeklyMissionType type) { return user && user->volatilityMission.IsClear(type); }
bool UserManager::IsReceiveRewardMission(MissionType type, int index) {
  return user && user->volatilityMission.IsReceiveReward(type, index);
}
bool UserManager::IsReceiveRewardMission(DailyMissionType type) {
  return user && user->volatilityMission.IsReceiveReward(type);
}
bool UserManager::IsReceiveRewardMission(WeeklyMissionType type) {
  return user && user->volatilityMission.IsReceiveReward(type);
}

void UserManager::AddMissionBannerQueue(MissionType type, int index) {
  bannerQueue.push_back({type, index});
  if (!engine::FindObjectOfType<MissionBanner>()) ShowMissionBannerEffect();
}

void UserManager::ShowMissionBannerEffect() {
  if (bannerQueue.empty()) return;
  // A banner that does not load leaves its entry queued for the next one.
  if (auto* banner = engine::Resources::Instantiate<MissionBanner>(MissionBanner::TemplatePath))
    banner->Initialize(bannerQueue.front(), &UserManager::CheckMissionBannerQueue);
}

void UserManager::CheckMissionBannerQueue() {
  if (!bannerQueue.empty()) bannerQueue.pop_front();
  if (!bannerQueue.empty()) ShowMissionBannerEffect();
}
