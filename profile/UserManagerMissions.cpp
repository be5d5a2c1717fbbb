// Daily mission counts and the queue of mission-complete banners.
#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/MissionBanner.h"

// Counts daily and weekly mission progress on the loaded profile and shows completion banners one
// after another. AddDailyMissionCount and AddWeeklyMissionCount share CountMission, which updates
// the profile, saves it and then puts a new completion into this queue. The front entry belongs to
// the banner being shown and stays there until that banner's callback, CheckMissionBannerQueue,
// removes it and starts the next. The getters read the same profile and answer 0 or false while
// none is loaded.
std::deque<MissionBannerDataStruct> UserManager::bannerQueue;

namespace {

// Kinds that stop counting once every stage is cleared are not counted; a clear mission is counted no
// further; its completion banner is queued once.
template <typename Kind, std::size_t N>
void CountMission(MissionType family, Kind type, int sum, const std::array<Kind, N>& removed) {
  if (!UserManager::user) return;
  if (UserManager::IsAllClearStage() && std::find(removed.begin(), removed.end(), type) != removed.end()) return;
  VolatilityMission& missions = UserManager::user->volatilityMission;
  if (!missions.IsClear(type)) missions.DoMission(type, sum);
  // Asked again because DoMission may just have cleared the mission. A mission that was clear
  // before the call but has no banner mark also gets here, so it still receives its banner without
  // being counted further.
  if (missions.IsClear(type) && !missions.IsShowBanner(type)) {
    missions.SetBanner(type);
    // Kept at once, so a restart does not show the same banner again.
    UserManager::Save(false);
    // The entry keeps the kind as a plain number, which identifies a mission only together with
    // its family.
    UserManager::AddMissionBannerQueue(family, static_cast<int>(type));
  }
}

}  // namespace

void UserManager::AddDailyMissionCount(DailyMissionType type, int sum) {
  CountMission(MissionType::Daily, type, sum, UserCV::TycoonAllClear_RemovedDailyMissions);
}

void UserManager::AddWeeklyMissionCount(WeeklyMissionType type, int sum) {
  CountMission(MissionType::Weekly, type, sum, UserCV::TycoonAllClear_RemovedWeeklyMissions);
}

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
  // While a banner is present the new entry just waits. If A is showing and B is pushed, A's
  // callback pops A and then shows B.
  if (!engine::FindObjectOfType<MissionBanner>()) ShowMissionBannerEffect();
}

void UserManager::ShowMissionBannerEffect() {
  if (bannerQueue.empty()) return;
  // A banner that does not load leaves its entry queued for the next one.
  if (auto* banner = engine::Resources::Instantiate<MissionBanner>(MissionBanner::TemplatePath))
    banner->Initialize(bannerQueue.front(), &UserManager::CheckMissionBannerQueue);
}

// Runs as the callback handed to the banner. The pop has to come before the next show, or the same
// entry would be shown twice; the first test keeps pop_front off an empty deque, where it is
// undefined.
void UserManager::CheckMissionBannerQueue() {
  if (!bannerQueue.empty()) bannerQueue.pop_front();
  if (!bannerQueue.empty()) ShowMissionBannerEffect();
}
