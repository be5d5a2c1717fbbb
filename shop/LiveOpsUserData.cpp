#include "shop/LiveOpsUserData.h"

#include "backend/BackendManager.h"
#include "engine/Prefs.h"

int LiveOpsUserData::ElapsedDays(const LiveOpsData& data) {
  return static_cast<int>((BackendManager::DateTimeNow() - data.StartDate).TotalDays());
}

bool LiveOpsUserData::IsValidPlayDate(const LiveOpsData& data) const {
  return ElapsedDays(data) >= PlayedDay && LiveOpsData::FullDateCount >= PlayedDay;
}

bool LiveOpsUserData::IsValidPlayDateOfTomorrow(const LiveOpsData& data) const {
  return ElapsedDays(data) >= PlayedDay + 1 && LiveOpsData::FullDateCount >= PlayedDay + 1;
}

void LiveOpsUserData::SetLiveOpsUserData(const LiveOpsData& data) {
  if (data.IsThisTimeInEventPeriod(BackendManager::DateTimeNow())) {
    if (data.StartDate > evtEndTime) InitializedData(data);
    // Levels the event scene has not shown yet still owe their coins and, for a finished day, its
    // reward (a game closed on the way back from a level): the record waits for the scene to pay
    // them rather than moving on without them.
    if (engine::Prefs::GetInt("Ops_SavedPoint", SucceedCount) < SucceedCount) return;
    if (IsValidPlayDate(data) && SucceedCount >= data.GetDayOfLevelCount(PlayedDay)) {
      SucceedCount = 0;
      ++PlayedDay;
    }
  } else {
    InitializedData(data);
  }
  if (IsValidPlayDate(data)) engine::Prefs::SetInt("Ops_SavedPoint", SucceedCount);
}

void LiveOpsUserData::InitializedData(const LiveOpsData& data) {
  evtStartTime = data.StartDate;
  evtEndTime = data.EndDate;
  SucceedCount = 0;
  PlayedDay = 0;
  engine::Prefs::SetInt("isReceiveThisEventForUniqueItem", 0);
}
