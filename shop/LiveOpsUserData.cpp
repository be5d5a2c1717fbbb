#include "shop/LiveOpsUserData.h"

#include "backend/BackendManager.h"
#include "engine/Prefs.h"

bool LiveOpsUserData::IsValidPlayDate(const LiveOpsData& data) const {
  const int elapsedDays = static_cast<int>((BackendManager::DateTimeNow() - data.StartDate).TotalDays());
  return PlayedDay <= elapsedDays && PlayedDay < LiveOpsData::FullDateCount;
}

void LiveOpsUserData::SetLiveOpsUserData(const LiveOpsData& data) {
  const auto startOver = [this, &data] {
    evtStartTime = data.StartDate;
    evtEndTime = data.EndDate;
    PlayedDay = 0;
    SucceedCount = 0;
    engine::Prefs::SetInt("isReceiveThisEventForUniqueItem", 0);
  };
  if (data.IsThisTimeInEventPeriod(BackendManager::DateTimeNow())) {
    if (data.StartDate > evtEndTime) startOver();
  } else {
    startOver();
  }
  if (IsValidPlayDate(data)) engine::Prefs::SetInt("Ops_SavedPoint", SucceedCount);
}
