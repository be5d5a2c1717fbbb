// The live-ops event as the chart gives it, and the player's progress through its five days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendManager.h"
#include "engine/DeviceClock.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "sdk/backend/BackendSeed.h"
#include "shop/LiveOpsData.h"
#include "shop/LiveOpsUserData.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::DateTime;
using engine::Json;

// Writes day1, day2 and so on only for the texts given, so a short list leaves the later columns
// out altogether, which is how missing days are tested.
Json Row(const std::string& start, const std::string& end, std::vector<std::string> days) {
  Json row = {{"start", engine::json::S(start)}, {"end", engine::json::S(end)}};
  for (std::size_t i = 0; i < days.size(); ++i) row["day" + std::to_string(i + 1)] = engine::json::S(days[i]);
  return row;
}

// A day's text holds levels separated by bars, then a plus and the reward as type, kind and
// amount. Levels count from 1 in the text and from 0 in the data: 4-2 becomes {3, 1}. Type 0 is
// furniture and 1 a normal reward, so 1|11|6 is a normal reward of kind 11 and amount 6.
TEST(LiveOpsDataTables, DayTextsReadOrStop) {
  struct Case {
    const char* text;
    bool reads;
    std::vector<LiveOpsLevelData> levels;
    LiveOpsRewardData reward;
  };
  // The failing rows each break one thing: no reward part, a stage that is no number, a reward
  // with two fields instead of three, a level without a dash and an amount in words.
  const Case cases[] = {
      {"12-1|12-2|13-3+0|7|2", true, {{11, 0}, {11, 1}, {12, 2}}, {LiveOpsRewardType::Furniture, 7, 2}},
      {"4-2+1|11|6", true, {{3, 1}}, {LiveOpsRewardType::NormalReward, 11, 6}},
      {"", true, {}, {LiveOpsRewardType::NormalReward, 0, 0}},
      {"1-1|1-2", false, {}, {}},
      {"1-x+1|0|100", false, {}, {}},
      {"1-1+1|0", false, {}, {}},
      {"1+1|0|100", false, {}, {}},
      {"1-1+1|0|ten", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto day = DateOfLiveOpsInformation::Read(c.text, &error);
    // Must stop the test on a mismatch, because the lines below dereference the day and would have
    // nothing to read.
    ASSERT_EQ(day.has_value(), c.reads);
    if (!c.reads) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(day->Levels, c.levels);
    EXPECT_EQ(day->Reward, c.reward);
  }
}

TEST(LiveOpsDataTables, TheChartsFirstRowIsTheEventAndABadOneStopsTheReading) {
  // The second row is a valid event too, so the dates checked below prove that the first row was
  // taken and the other left alone.
  const Json good = Json::array({Row("2024050110", "2024050610", {"1-1|1-2+1|0|100", "", "2-1+0|2|1"}),
                                 Row("2030010100", "2030010600", {})});
  const LiveOpsData::ChartReading reading = LiveOpsData::ReadChart(good);
  ASSERT_TRUE(reading.data.has_value()) << reading.stop;
  const LiveOpsData& data = *reading.data;
  EXPECT_EQ(data.StartDate, DateTime(2024, 5, 1, 10, 0, 0));
  EXPECT_EQ(data.EndDate, DateTime(2024, 5, 6, 10, 0, 0));
  EXPECT_EQ(data.GetDayOfLevelCount(0), 2);
  EXPECT_EQ(data.GetDayOfLevelCount(1), 0);
  EXPECT_EQ(data.GetOpsInfo(2).Reward, (LiveOpsRewardData{LiveOpsRewardType::Furniture, 2, 1}));
  // Missing days are empty days; any index past the fourth is the fifth.
  EXPECT_EQ(&data.GetOpsInfo(7), &data.Day5);
  // Addresses are compared to show that an index out of range, even a negative one, gives the
  // fifth day itself and not an equal copy.
  EXPECT_EQ(&data.GetOpsInfo(-1), &data.Day5);
  EXPECT_EQ(data.GetDayOfLevelCount(4), 0);

  EXPECT_FALSE(LiveOpsData::ReadChart(Json::array()).data.has_value());
  // An empty chart gives no data but also no reason, which tells having no event apart from a row
  // that could not be read; the rows below must name a reason.
  EXPECT_TRUE(LiveOpsData::ReadChart(Json::array()).stop.empty());
  // A start without its hour, an end left blank, and a fourth day with levels but no reward.
  for (const Json& row : {Row("20240501", "2024050610", {}), Row("2024050110", "", {}),
                          Row("2024050110", "2024050610", {"", "", "", "3-1|3-2"})}) {
    SCOPED_TRACE(row.dump());
    const auto bad = LiveOpsData::ReadChart(Json::array({row}));
    EXPECT_FALSE(bad.data.has_value());
    EXPECT_FALSE(bad.stop.empty());
  }
}

TEST(LiveOpsDataTables, TheCheckNamesWhatTheGameWouldMisreadInSilence) {
  // The findings must match in number and order, so a check that says more than expected fails as
  // surely as one that says less.
  struct Case {
    const char* name;
    Json rows;
    std::vector<std::string> says;  // a piece of each finding, in order
  };
  const std::vector<std::string> fine = {"1-1|1-2+1|0|100", "2-1+1|11|3", "3-1+0|2|1", "4-1+1|13|300", "5-1+1|1|500"};
  // One row can earn several findings: from 10:00 on January 1 to midnight on January 5 is 3 days
  // 14 hours, which is short of five days and does not start at hour 00.
  const Case cases[] = {
      {"a sound event", Json::array({Row("2027010100", "2027010600", fine)}), {}},
      {"two rows", Json::array({Row("2027010100", "2027010600", fine), Row("2027020100", "2027020600", fine)}),
       {"row 2 is ignored"}},
      {"backwards window", Json::array({Row("2027010600", "2027010100", fine)}), {"ends at or before"}},
      {"short window, not at 00", Json::array({Row("2027010110", "2027010500", fine)}),
       {"shorter than five days", "hour 10"}},
      {"too many levels", Json::array({Row("2027010100", "2027010600", {"1-1|1-2|1-3|2-1|2-2|2-3|3-1+1|0|5"})}),
       {"7 levels"}},
      {"no such stage", Json::array({Row("2027010100", "2027010600", {"241-1|1-4+1|0|5"})}),
       {"stage 241-1", "stage 1-4"}},
      {"rewards out of range",
       Json::array({Row("2027010100", "2027010600",
                        {"1-1+0|99|1", "1-1+0|2|6", "1-1+2|0|5", "1-1+1|16|5", "1-1+1|11|39"})}),
       {"furniture type 99", "skin 6", "reward type 2", "reward kind 16", "pet kind 39"}},
      {"nothing paid", Json::array({Row("2027010100", "2027010600", {"1-1+1|0|0"})}), {"amount of 0"}},
  };
  test::GameHarness game;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> findings = LiveOpsData::CheckChart(c.rows);
    // The counts are asserted before the loop because it uses one index for both lists.
    ASSERT_EQ(findings.size(), c.says.size()) << (findings.empty() ? "" : findings.front());
    for (std::size_t i = 0; i < findings.size(); ++i) EXPECT_NE(findings[i].find(c.says[i]), std::string::npos) << findings[i];
  }
}

TEST(LiveOpsDataTables, TheShippedSeedsEventChecksClean) {
  test::GameHarness game;
  Json seed;
  ASSERT_TRUE(sdk::BackendSeed::ReadJsonFile(std::string(QUILLBIT_RESOURCES_DIR) + "/backend/seed.json", seed).isSuccess);
  Json rows;
  // The chart is found by its name, and a seed without it fails the row count asserted next.
  for (const Json& chart : seed["charts"])
    if (chart["name"] == "LiveOpsEvent") rows = chart["rows"];
  ASSERT_EQ(rows.size(), 1u);
  // The seed's window depends on the current time, so a fixed moment is used to make the resolved
  // dates the same on every run.
  const std::int64_t now = 1798452000000;  // 2026-12-28 10:00 UTC
  for (const char* column : {"start", "end"})
    rows[0][column] = *sdk::BackendSeed::ResolveWindow(rows[0][column].get<std::string>(), now);
  // Ten in the morning resolves to midnight of the same day, so the event has already started and
  // begins at hour 00.
  EXPECT_EQ(rows[0]["start"], "2026122800");
  EXPECT_EQ(LiveOpsData::CheckChart(rows), std::vector<std::string>{});
  const auto reading = LiveOpsData::ReadChart(rows);
  ASSERT_TRUE(reading.data.has_value());
  // Four chapters' stages; a skin, a pet and three currencies.
  std::vector<LiveOpsRewardData> rewards;
  // Read in order of days, so swapping two days' rewards in the seed fails here even though the
  // chart would still pass the check.
  for (int day = 0; day < LiveOpsData::FullDateCount; ++day) rewards.push_back(reading.data->GetOpsInfo(day).Reward);
  EXPECT_EQ(rewards, (std::vector<LiveOpsRewardData>{{LiveOpsRewardType::NormalReward, 0, 100},
                                                     {LiveOpsRewardType::NormalReward, 1, 3000},
                                                     {LiveOpsRewardType::NormalReward, 13, 500},
                                                     {LiveOpsRewardType::NormalReward, 11, 12},
                                                     {LiveOpsRewardType::Furniture, 7, 2}}));
}

class LiveOpsProgress : public ::testing::Test {
 protected:
  // An event of five days from 2024-05-01 10:00, two levels a day, the second day empty.
  LiveOpsData event = *LiveOpsData::FromTexts(
      "2024050110", "2024050610", {"1-1|1-2+1|0|100", "", "3-1|3-2+1|13|300", "4-1|4-2+1|1|500", "5-1|5-2+0|2|1"});
  test::GameHarness game;

  // Sets the clock that the elapsed days are counted from, so each case can stand at an exact
  // distance from the event's start.
  void At(DateTime now) { engine::DeviceClock::Set(now); }
};

TEST_F(LiveOpsProgress, WholeDaysAreTruncatedOnTheServerClock) {
  LiveOpsUserData record(1, 0, event.StartDate, event.EndDate);
  struct Case {
    DateTime now;
    int days;
  };
  // The first case lies an hour before the start and must give 0, not -1, as truncation goes
  // towards zero. One minute short of 24 hours is still 0, the full 24 hours give 1, and four
  // times that gives 4.
  for (const Case& c : {Case{DateTime(2024, 5, 1, 9, 0, 0), 0}, Case{DateTime(2024, 5, 2, 9, 59, 0), 0},
                        Case{DateTime(2024, 5, 2, 10, 0, 0), 1}, Case{DateTime(2024, 5, 5, 10, 0, 0), 4}}) {
    At(c.now);
    SCOPED_TRACE(c.now.ToString("yyyyMMddHHmm"));
    EXPECT_EQ(LiveOpsUserData::ElapsedDays(event), c.days);
    // The record stands on day index 1, which opens after one whole day. Its tomorrow is index 2
    // and needs two.
    EXPECT_EQ(record.IsValidPlayDate(event), c.days >= 1);
    EXPECT_EQ(record.IsValidPlayDateOfTomorrow(event), c.days >= 2);
  }
}

// Each case gives a moment and a stored record, and expects the record, the saved point and the
// unique flag after one call. Two things send the record back to a fresh start and clear the flag:
// dates of another event, and a time outside the window.
TEST_F(LiveOpsProgress, SetLiveOpsUserDataMovesTheRecordAsTheCalendarAllows) {
  struct Case {
    const char* name;
    DateTime now;
    LiveOpsUserData before;
    LiveOpsUserData after;
    int savedPoint;  // -1: not written
    int uniqueFlag;  // what "isReceiveThisEventForUniqueItem" holds after (it starts at 1)
  };
  const DateTime s = event.StartDate, e = event.EndDate;
  const LiveOpsUserData fresh(0, 0, s, e);
  // Day 1 has two levels, so a count of 2 finishes it. At 09:00 on May 2 only 23 hours have
  // passed: the record moves to day 2, but the saved point is not written until that day is open.
  // The end is exclusive, since 10:00 on May 6 already counts as outside, while an hour earlier
  // the finished fifth day still moves to 5.
  const Case cases[] = {
      {"a new player", DateTime(2024, 5, 1, 12, 0, 0), LiveOpsUserData(), fresh, 0, 0},
      {"mid-day", DateTime(2024, 5, 1, 12, 0, 0), LiveOpsUserData(0, 1, s, e), LiveOpsUserData(0, 1, s, e), 1, 1},
      // A finished day moves on at once; the next day just cannot be played before it opens.
      {"day done, next not open", DateTime(2024, 5, 2, 9, 0, 0), LiveOpsUserData(0, 2, s, e),
       LiveOpsUserData(1, 0, s, e), -1, 1},
      {"day done, next open", DateTime(2024, 5, 2, 10, 0, 0), LiveOpsUserData(0, 2, s, e), LiveOpsUserData(1, 0, s, e),
       0, 1},
      // The empty second day counts as done at once, but one call moves one day only.
      {"an empty day", DateTime(2024, 5, 4, 10, 0, 0), LiveOpsUserData(1, 0, s, e), LiveOpsUserData(2, 0, s, e), 0, 1},
      {"the fifth done", DateTime(2024, 5, 6, 9, 0, 0), LiveOpsUserData(4, 2, s, e), LiveOpsUserData(5, 0, s, e), -1, 1},
      {"outside the window", DateTime(2024, 5, 6, 10, 0, 0), LiveOpsUserData(3, 1, s, e), fresh, 0, 0},
      {"a later event", DateTime(2024, 5, 1, 12, 0, 0),
       LiveOpsUserData(1, 1, DateTime(2024, 4, 1, 0, 0, 0), DateTime(2024, 4, 6, 0, 0, 0)), fresh, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.now);
    // Starts at 1 so that clearing it can be seen; had it started at 0, a reset and a call that
    // left it alone would look the same.
    engine::Prefs::SetInt("isReceiveThisEventForUniqueItem", 1);
    // Removing the key is not the same as storing 0. With no key a finished day moves on, whereas
    // a stored 0 with two levels done holds the record back, as the next test shows.
    engine::Prefs::DeleteKey("Ops_SavedPoint");
    LiveOpsUserData record = c.before;
    record.SetLiveOpsUserData(event);
    EXPECT_EQ(record, c.after);
    EXPECT_EQ(engine::Prefs::GetInt("Ops_SavedPoint", -1), c.savedPoint);
    EXPECT_EQ(engine::Prefs::GetInt("isReceiveThisEventForUniqueItem", -1), c.uniqueFlag);
  }
}

// A game closed on the way back from a level leaves the scene owing that level's coins, and for the
// day's last level its reward: the house start and the chart answer leave the record for the scene.
TEST_F(LiveOpsProgress, LevelsTheSceneHasNotShownKeepTheRecordWhereItIs) {
  const DateTime s = event.StartDate, e = event.EndDate;
  struct Case {
    const char* name;
    LiveOpsUserData before;
    int savedPoint;
    LiveOpsUserData after;
  };
  // The stored point is compared with the two levels done. At 0 or 1 something is still to be
  // shown and the record stays; at 2 everything has been shown and the day may move on.
  const Case cases[] = {
      {"the day's last level not shown", LiveOpsUserData(0, 2, s, e), 1, LiveOpsUserData(0, 2, s, e)},
      {"both levels not shown", LiveOpsUserData(0, 2, s, e), 0, LiveOpsUserData(0, 2, s, e)},
      {"shown: the day moves on", LiveOpsUserData(0, 2, s, e), 2, LiveOpsUserData(1, 0, s, e)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is 26 hours after the start, so the second day is already open and the calendar alone
    // would let the record move. Only the saved point can hold it back.
    At(DateTime(2024, 5, 2, 12, 0, 0));
    engine::Prefs::SetInt("Ops_SavedPoint", c.savedPoint);
    LiveOpsUserData record = c.before;
    record.SetLiveOpsUserData(event);
    EXPECT_EQ(record, c.after);
    // A record that stays must keep its saved point too, or the scene would lose track of what it
    // still has to show. One that moves on starts the new day at 0.
    EXPECT_EQ(engine::Prefs::GetInt("Ops_SavedPoint"), c.after == c.before ? c.savedPoint : 0);
  }
}

}  // namespace
