// The player's live-ops record follows the downloaded event: a new event or none running starts it
// over; inside the same event it is kept and its success count stored.
#include <gtest/gtest.h>

#include "backend/BackendManager.h"
#include "engine/Prefs.h"
#include "shop/LiveOpsUserData.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(LiveOpsUserDataTest, ANewEventOrNoneRunningStartsTheRecordOver) {
  test::GameHarness game;
  const engine::DateTime now = BackendManager::DateTimeNow();
  const LiveOpsData running(now.AddDays(-1), now.AddDays(4), {});
  struct Case {
    const char* name;
    engine::DateTime recordedStart, recordedEnd;
    const LiveOpsData* data;
    bool startsOver;
  };
  const LiveOpsData over(now.AddDays(-9), now.AddDays(-4), {});
  const Case cases[] = {
      {"an earlier event", now.AddDays(-20), now.AddDays(-15), &running, true},
      {"the same event", running.StartDate, running.EndDate, &running, false},
      {"none running", over.StartDate, over.EndDate, &over, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::SetInt("isReceiveThisEventForUniqueItem", 1);
    engine::Prefs::DeleteKey("Ops_SavedPoint");
    LiveOpsUserData record(1, 7, c.recordedStart, c.recordedEnd);
    record.SetLiveOpsUserData(*c.data);
    if (c.startsOver) {
      EXPECT_EQ(record, LiveOpsUserData(0, 0, c.data->StartDate, c.data->EndDate));
      EXPECT_EQ(engine::Prefs::GetInt("isReceiveThisEventForUniqueItem", -1), 0);
    } else {
      EXPECT_EQ(record, LiveOpsUserData(1, 7, c.recordedStart, c.recordedEnd));
      EXPECT_EQ(engine::Prefs::GetInt("Ops_SavedPoint", -1), 7);
    }
  }
}

}  // namespace
