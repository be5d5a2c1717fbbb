/*
 * Checks that ISO text with a zone is converted to the device's local time and that malformed text
 * gives no value. The fixture sets the static clock before each test and resets it afterwards, so
 * expected results can assume nine hours ahead of UTC.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/DeviceClock.h"

namespace engine {
namespace {

class IsoDateTest : public ::testing::Test {
 protected:
  void SetUp() override { DeviceClock::Set(DateTime(2026, 3, 2, 9, 0, 0), 9 * 60); }  // UTC+9
  void TearDown() override { DeviceClock::ResetForTests(); }
};

TEST_F(IsoDateTest, ZonedTextReadsAsDeviceLocalTime) {
  struct Case {
    std::string text;
    DateTime local;
  };
  // For the -0530 row, 20:30 plus 5:30 is 02:00 UTC on March 2, and nine hours more give 11:00.
  for (const Case& c : std::vector<Case>{
           {"2026-03-02T00:00:00Z", DateTime(2026, 3, 2, 9, 0, 0)},
           {"2026-03-02T09:00:00+09:00", DateTime(2026, 3, 2, 9, 0, 0)},
           {"2026-03-01T20:30:00-0530", DateTime(2026, 3, 2, 11, 0, 0)},
           {"2026-03-02T18:00:00+09", DateTime(2026, 3, 2, 18, 0, 0)},
           {"2026-12-31T23:00:00.5Z", DateTime(2027, 1, 1, 8, 0, 0).AddSeconds(0.5)},  // across the year
           {"2026-03-02T09:00:00", DateTime(2026, 3, 2, 9, 0, 0)},  // no zone: already local
       }) {
    const auto parsed = DateTime::ParseIsoToLocal(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.local) << c.text;
  }
}

TEST_F(IsoDateTest, BadTextIsReportedAndOffsetsAreWritten) {
  // Among the refusals are a missing time, one-digit offset parts, an offset of 15 hours and
  // February 30.
  for (const char* bad : {"", "2026-03-02", "2026-03-02T09:00:00+9", "2026-03-02T09:00:00+09:0",
                          "2026-03-02T09:00:00+15:00", "2026-02-30T09:00:00Z", "2026-03-02T09:00:00 Z",
                          "2026-03-02T09:00:00+0a:00"}) {
    EXPECT_FALSE(DateTime::ParseIsoToLocal(bad).has_value()) << bad;
  }
  // Without an argument the offset comes from the fixture's clock; the explicit -330 below
  // overrides it.
  EXPECT_EQ(DateTime(2026, 3, 2, 9, 5, 7).ToString("yyyy-MM-ddTHH:mm:sszzz"), "2026-03-02T09:05:07+09:00");
  EXPECT_EQ(DateTime(2026, 3, 2, 9, 5, 7).ToString("yyyy-MM-ddTHH:mm:sszzz", -330), "2026-03-02T09:05:07-05:30");
}

}  // namespace
}  // namespace engine
