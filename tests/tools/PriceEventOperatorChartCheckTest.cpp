// The operators' chart check: each kind of bad row is named, and what the game reads well is not.
#include "tools/shop/ShopChartCheck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/DeviceClock.h"

namespace {

using engine::Json;

// 2026-12-28 10:20 UTC, on a device clock at UTC.
constexpr std::int64_t kNow = 1798453200000;

// No finding, or exactly one that begins with `finding`.
void ExpectOnly(const ShopChartCheck::Result& result, const std::string& finding) {
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  if (finding.empty()) {
    EXPECT_TRUE(result.findings.empty()) << result.findings.front();
    return;
  }
  // The assertion leaves this helper before findings[0] is read from an empty list. It leaves only
  // the helper, so the calling test goes on with its next case and still reaches the line that
  // puts the clock back.
  ASSERT_EQ(result.findings.size(), 1u) << (result.findings.empty() ? "" : result.findings.back());
  // rfind from position 0 can match only at the start, which makes this a prefix test. The
  // expected texts may therefore leave off the end of a long finding.
  EXPECT_EQ(result.findings[0].rfind(finding, 0), 0u) << result.findings[0];
}

// Puts each row behind a good one, so "row 2" in the finding shows that the check names the right
// row, and the rules about a repeated type have a first row to clash with.
TEST(PriceEventOperatorChartCheck, EachKindOfBadRowIsOneLineNamingItsRow) {
  // The device clock and kNow must name the same moment, because the relative times count from it.
  // At 10:20 on 28 December, "+72h" is printed as 2026123110 and "-24h" as 2026122710, the values
  // expected in the case whose end comes before its start.
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 10, 20), 0);
  const struct {
    const char* chart;
    const char* row;  // the second row, after a good one
    const char* finding;  // "" when the row is good
  } cases[] = {
      {"Event", R"({"type": "1", "start": "+72h", "end": "+168h", "val": "0.2"})", ""},
      {"Event", R"({"type": 3, "start": "2026122700", "end": "2026123000", "val": 0.5})", ""},  // plain numbers
      {"Event", R"({"type": "1", "start": "-24h", "end": "+72h"})", "row 2: the game stops reading here: no column \"val\""},
      {"Event", R"({"type": "one", "start": "-24h", "end": "+72h", "val": "0.2"})", "row 2: the game stops reading here: \"type\" is not a number"},
      {"Event", R"({"type": "1", "start": "-24h", "end": "+72h", "val": "20%"})", "row 2: the game stops reading here: \"val\" is not a number"},
      {"Event", R"({"type": "4", "start": "-24h", "end": "+72h", "val": "0.2"})", "row 2: the game stops reading here: a second row of type 4; 1 row is not read"},
      {"Event", R"({"type": "1", "start": "2026-12-28", "end": "+72h", "val": "0.2"})", "row 2: \"start\" 2026-12-28 is not yyyyMMddHH"},
      {"Event", R"({"type": "1", "start": "-24h", "end": "+72", "val": "0.2"})", "row 2: \"end\" +72 is not yyyyMMddHH"},
      {"Event", R"({"type": "1", "start": "2027010100", "end": "2027010100", "val": "0.2"})", "row 2: the end 2027010100 is not after the start"},
      {"Event", R"({"type": "2", "start": "-24h", "end": "+72h", "val": "0"})", "row 2: a discount of 0 is outside (0, 1]"},
      {"Event", R"({"type": "6", "start": "-24h", "end": "+72h", "val": "30"})", "row 2: a discount of 30 is outside (0, 1]; the game multiplies"},
      {"Event", R"({"type": "0", "start": "-24h", "end": "+72h", "val": "0.5"})", "row 2: a candy multiplier of 0.5 is 1 or less"},
      {"Event", R"({"type": "5", "start": "-24h", "end": "+72h", "val": "0"})", ""},  // unlimited energy has no value
      {"Event", R"({"type": "7", "start": "-24h", "end": "+72h", "val": "0.5"})", "row 2: type 7 is no price event (0 to 6); the game ignores it"},
      {"PurchaseEvent", R"({"type": "1", "start": "+72h", "end": "+144h"})", ""},
      {"PurchaseEvent", R"({"type": "0", "start": "+72h", "end": "+144h"})", "row 2: a second row of type 0; the game keeps the first and ignores this one"},
      {"PurchaseEvent", R"({"type": "3", "start": "-24h", "end": "+72h"})", "row 2: type 3 is no pet package (0 to 2); the game ignores it"},
      {"PurchaseEvent", R"({"type": "1", "end": "+72h"})", "row 2: the game stops reading here: no column \"start\""},
      {"PurchaseEvent", R"({"type": "1.5", "start": "-24h", "end": "+72h"})", "row 2: the game stops reading here: \"type\" is not a number"},
      {"PurchaseEvent", R"({"type": "1", "start": "+72h", "end": "-24h"})", "row 2: the end 2026122710 is not after the start 2026123110"},
      {"PurchaseEvent", R"("1,+0h,+72h")", "row 2: not an object of columns"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chart) + " " + c.row);
    // The good first row has type 4 in Event and type 0 in PurchaseEvent. A new case must use
    // another type unless it is about the repeat, or it would bring a second finding and fail
    // ExpectOnly.
    const Json first = std::string(c.chart) == "Event"
                           ? Json{{"type", "4"}, {"start", "-24h"}, {"end", "+72h"}, {"val", "0.3"}}
                           : Json{{"type", "0"}, {"start", "-24h"}, {"end", "+72h"}};
    // Each row must be valid JSON, even the one that is no object: that one parses to a plain
    // string, so the check itself has to refuse it.
    const Json second = Json::parse(c.row);
    const ShopChartCheck::Result result = ShopChartCheck::Check(c.chart, Json::array({first, second}), kNow);
    // Counts the rows handed in, not those read: it is 2 even where the game stops at the second
    // row.
    EXPECT_EQ(result.rows, 2u);
    ExpectOnly(result, c.finding);
  }
  // The clock is shared by the whole test program, so a fixed time left here would reach later
  // tests.
  engine::DeviceClock::UseSystemClock();
}

TEST(PriceEventOperatorChartCheck, TheLiveEventIsCheckedThroughItsOwnReader) {
  // The hour matters to the cases: "+7h" from 10:20 falls in hour 17, the hour its finding names.
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 10, 20), 0);
  // Only the window and day1 vary; days 2 to 5 stay good, so a finding can come only from what the
  // case changed. Before the plus stand the levels, parted by bars. After it the last number is an
  // amount in "1|0|100" but a pet kind in "1|11|999".
  auto row = [](const char* start, const char* end, const char* day1) {
    return Json{{"start", start}, {"end", end}, {"day1", day1}, {"day2", "2-1+1|1|300"}, {"day3", "3-1+1|13|300"},
                {"day4", "4-1+1|0|50"}, {"day5", "5-1+0|7|2"}};
  };
  // A case here is a whole chart rather than a second row, since the rule on further rows needs
  // one chart with two of them. "+0d" to "+5d" is the shortest window that passes, and "+4d" the
  // one just below it.
  const struct {
    Json rows;
    const char* finding;  // "" when the chart is good
  } cases[] = {
      {Json::array({row("+0d", "+5d", "1-1|1-2+1|0|100")}), ""},
      {Json::array({row("today", "+5d", "1-1+1|0|100")}), "row 1: the game stops reading here: the window"},
      {Json::array({row("+0d", "+5d", "1-1|1-2")}), "row 1: the game stops reading here: day1"},
      {Json::array({row("+0d", "+5d", "1-x+1|0|100")}), "row 1: the game stops reading here: day1"},
      {Json::array({row("+0d", "+4d", "1-1+1|0|100")}), "the window is shorter than five days"},
      {Json::array({row("+7h", "+7d", "1-1+1|0|100")}), "the window starts at hour 17"},
      {Json::array({row("+0d", "+5d", "1-1|1-2|1-3|2-1|2-2|2-3|3-1+1|0|100")}), "day1 has 7 levels but the board has 6 spots"},
      {Json::array({row("+0d", "+5d", "241-1+1|0|100")}), "day1 names stage 241-1, which has no shipped stage file"},
      {Json::array({row("+0d", "+5d", "1-1+1|11|999")}), "day1's reward names pet kind 999"},
      {Json::array({row("+0d", "+5d", "1-1+1|0|0")}), "day1's reward pays an amount of 0"},
      {Json::array({row("+0d", "+5d", "1-1+1|0|100"), row("+0d", "+5d", "1-1+1|0|100")}), "row 2 is ignored"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.dump());
    const ShopChartCheck::Result result = ShopChartCheck::Check("LiveOpsEvent", c.rows, kNow);
    ExpectOnly(result, c.finding);
  }
  engine::DeviceClock::UseSystemClock();
}

TEST(PriceEventOperatorChartCheck, TheProgramChecksAChartOfASeedAndRefusesWhatItCannotRead) {
  std::ostringstream out, err;
  // Exit codes: 0 for a chart without findings, 2 for arguments that are wrong (an unknown chart
  // or no file), 1 for a file that cannot be read.
  EXPECT_EQ(ShopChartCheck::Run({"Event", std::string(QUILLBIT_RESOURCES_DIR) + "/backend/seed.json"}, out, err), 0)
      << out.str() << err.str();
  // Compared before the later runs, which share the same stream. The text is tied to the seed, so
  // an Event row added there changes the count here.
  EXPECT_EQ(out.str(), "3 rows, 0 findings\n");
  EXPECT_EQ(ShopChartCheck::Run({"Coupons", "x.json"}, out, err), 2);
  EXPECT_EQ(ShopChartCheck::Run({"Event"}, out, err), 2);
  EXPECT_EQ(ShopChartCheck::Run({"Event", "/nowhere/chart.json"}, out, err), 1);
}

}  // namespace
