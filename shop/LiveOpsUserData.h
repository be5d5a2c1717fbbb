#pragma once
// The player's progress in the live-ops event.
#include "engine/DateTime.h"
#include "shop/LiveOpsData.h"

class LiveOpsUserData {
 public:
  LiveOpsUserData() : evtStartTime(2000, 1, 1), evtEndTime(2000, 1, 1) {}
  LiveOpsUserData(int _playDay, int _succeedCount, engine::DateTime _startTime, engine::DateTime _endTime)
      : evtStartTime(_startTime), evtEndTime(_endTime), PlayedDay(_playDay), SucceedCount(_succeedCount) {}

  engine::DateTime evtStartTime;
  engine::DateTime evtEndTime;
  int PlayedDay = 0;
  int SucceedCount = 0;

  // Follows the downloaded event: a new event (or none running) starts the record over, and the
  // success count is kept under "Ops_SavedPoint" while the player's day is valid. The move to the
  // next day arrives with the days' levels.
  void SetLiveOpsUserData(const LiveOpsData& data);
  // The player's day is not ahead of the event's elapsed days nor beyond its length.
  bool IsValidPlayDate(const LiveOpsData& data) const;

  bool operator==(const LiveOpsUserData&) const = default;
};
