#pragma once
// The player's progress in the live-ops event.
#include "engine/DateTime.h"

class LiveOpsUserData {
 public:
  LiveOpsUserData() : evtStartTime(2000, 1, 1), evtEndTime(2000, 1, 1) {}
  LiveOpsUserData(int _playDay, int _succeedCount, engine::DateTime _startTime, engine::DateTime _endTime)
      : evtStartTime(_startTime), evtEndTime(_endTime), PlayedDay(_playDay), SucceedCount(_succeedCount) {}

  engine::DateTime evtStartTime;
  engine::DateTime evtEndTime;
  int PlayedDay = 0;
  int SucceedCount = 0;

  bool operator==(const LiveOpsUserData&) const = default;
};
