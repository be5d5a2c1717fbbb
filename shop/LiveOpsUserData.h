#pragma once
// The player's progress in the live-ops event: the event's window it belongs to, the current day
// (0 = day 1; 5 once all are done) and the levels cleared in that day. It lives in the profile and
// is saved with it.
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

  // Whole days since the event started on the server clock, truncated toward zero.
  static int ElapsedDays(const LiveOpsData& data);
  // The current day has opened (and is not past the fifth).
  bool IsValidPlayDate(const LiveOpsData& data) const;
  // The day after the current one has opened too.
  bool IsValidPlayDateOfTomorrow(const LiveOpsData& data) const;

  // Brings the progress up to the event: a later event, or none running, starts it over; a
  // complete day moves on once the calendar allows; while the day is open, "Ops_SavedPoint" takes
  // the success count. While the event scene still owes levels ("Ops_SavedPoint" below the count)
  // the record stays as it is. Nothing is saved here; the next profile save carries it.
  void SetLiveOpsUserData(const LiveOpsData& data);
  // Fresh progress for the event, and its unique reward not yet granted.
  void InitializedData(const LiveOpsData& data);

  bool operator==(const LiveOpsUserData&) const = default;
};
