// Mission counts and the questions the profile hub forwards.
#include <algorithm>

#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/VolatilityMission.h"

namespace {

constexpr int kDailyKinds = 6;
constexpr int kWeeklyKinds = 8;

template <typename Entry, typename Kind>
const Entry* FindEntry(const std::vector<Entry>& entries, Kind type) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type; });
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace

bool VolatilityMission::IsClear(DailyMissionType type) const {
  const DailyMisson* entry = FindEntry(DailyMissions, type);
  return entry && entry->count >= UserCV::GetStandardCountOfDailyMission(type);
}

bool VolatilityMission::IsClear(WeeklyMissionType type) const {
  const WeeklyMission* entry = FindEntry(WeeklyMissions, type);
  return entry && entry->count >= UserCV::GetStandardCountOfWeeklyMission(type);
}

bool VolatilityMission::IsClear(MissionType type, int index) const {
  return type == MissionType::Daily ? IsClear(static_cast<DailyMissionType>(index))
                                    : IsClear(static_cast<WeeklyMissionType>(index));
}

void VolatilityMission::DoMission(DailyMissionType type, int sumCount) {
  auto found = std::find_if(DailyMissions.begin(), DailyMissions.end(), [&](const DailyMisson& e) { return e.type == type; });
  if (found == DailyMissions.end()) {
    DailyMisson entry;
    entry.type = type;
    entry.count = sumCount;
    DailyMissions.push_back(entry);
  } else {
    found->count += sumCount;
  }
  UserManager::Save(false);
}

bool VolatilityMission::IsShowBanner(DailyMissionType type) const {
  const DailyMisson* entry = FindEntry(DailyMissions, type);
  return entry && entry->IsShowCompleteBanner;
}

void VolatilityMission::SetBanner(DailyMissionType type) {
  for (auto& entry : DailyMissions)
    if (entry.type == type) {
      entry.IsShowCompleteBanner = true;
      return;
    }
}

int VolatilityMission::MissionOfValue(DailyMissionType type) const {
  const DailyMisson* entry = FindEntry(DailyMissions, type);
  return entry ? entry->count : 0;
}

int VolatilityMission::MissionOfValue(WeeklyMissionType type) const {
  const WeeklyMission* entry = FindEntry(WeeklyMissions, type);
  return entry ? entry->count : 0;
}

int VolatilityMission::MissionOfValue(MissionType type, int index) const {
  return type == MissionType::Daily ? MissionOfValue(static_cast<DailyMissionType>(index))
                                    : MissionOfValue(static_cast<WeeklyMissionType>(index));
}

int VolatilityMission::MissionOfStandardValue(DailyMissionType type) const {
  return UserCV::GetStandardCountOfDailyMission(type);
}

int VolatilityMission::MissionOfStandardValue(WeeklyMissionType type) const {
  return UserCV::GetStandardCountOfWeeklyMission(type);
}

int VolatilityMission::MissionOfStandardValue(MissionType type, int index) const {
  return type == MissionType::Daily ? MissionOfStandardValue(static_cast<DailyMissionType>(index))
                                    : MissionOfStandardValue(static_cast<WeeklyMissionType>(index));
}

bool VolatilityMission::IsReceiveReward(DailyMissionType type) const {
  const DailyMisson* entry = FindEntry(DailyMissions, type);
  return entry && entry->IsReceiveReward;
}

bool VolatilityMission::IsReceiveReward(WeeklyMissionType type) const {
  const WeeklyMission* entry = FindEntry(WeeklyMissions, type);
  return entry && entry->IsReceiveReward;
}

bool VolatilityMission::IsReceiveReward(MissionType type, int index) const {
  return type == MissionType::Daily ? IsReceiveReward(static_cast<DailyMissionType>(index))
                                    : IsReceiveReward(static_cast<WeeklyMissionType>(index));
}

int VolatilityMission::AllClearMissionStandardCount(MissionType type, bool CheckException) const {
  const bool removed = CheckException && UserManager::IsAllClearStage();
  if (type == MissionType::Daily)
    return kDailyKinds - (removed ? static_cast<int>(UserCV::TycoonAllClear_RemovedDailyMissions.size()) : 0);
  return kWeeklyKinds - (removed ? static_cast<int>(UserCV::TycoonAllClear_RemovedWeeklyMissions.size()) : 0);
}

int VolatilityMission::ClearedMissionCount(MissionType type) const {
  int cleared = 0;
  if (type == MissionType::Daily) {
    for (const auto& entry : DailyMissions) cleared += IsClear(entry.type) ? 1 : 0;
  } else {
    for (const auto& entry : WeeklyMissions) cleared += IsClear(entry.type) ? 1 : 0;
  }
  return cleared;
}
