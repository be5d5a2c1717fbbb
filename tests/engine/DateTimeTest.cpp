/*
 * Pins down the calendar type and the device clock with tables of inputs and hand-written results.
 * Most tests build a DateTime, apply one operation, and hand the outcome to ExpectParts or compare
 * it with another DateTime. Ticks, text and calendar parts are each converted there and back, so
 * an error in one direction shows up as a mismatch. The clock and the log sink are process-wide
 * state, so the tests that change them put them back before they end.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Parts {
  int year, month, day, hour, minute, second;
};

// Streams the entire date into each failure, so one wrong part can be read in context. Fractions
// of a second are not compared: a value parsed from 09:05:07.1234567 passes with second 7.
void ExpectParts(const DateTime& value, Parts expected) {
  EXPECT_EQ(value.Year(), expected.year) << value;
  EXPECT_EQ(value.Month(), expected.month) << value;
  EXPECT_EQ(value.Day(), expected.day) << value;
  EXPECT_EQ(value.Hour(), expected.hour) << value;
  EXPECT_EQ(value.Minute(), expected.minute) << value;
  EXPECT_EQ(value.Second(), expected.second) << value;
}

TEST(DateTimeTest, CalendarPartsRoundTripAcrossLeapRules) {
  struct Case {
    Parts parts;
    DayOfWeek dayOfWeek;
    int dayOfYear;
  };
  // Day numbers show the leap rule at work: March 1, 1900 is 31 + 28 + 1 = 60, while in 2000 day
  // 60 is still February 29 and the year ends on day 366.
  const std::vector<Case> cases = {
      {{1, 1, 1, 0, 0, 0}, DayOfWeek::Monday, 1},
      {{1900, 2, 28, 23, 59, 59}, DayOfWeek::Wednesday, 59},  // 1900 is not a leap year
      {{1900, 3, 1, 0, 0, 0}, DayOfWeek::Thursday, 60},
      {{2000, 2, 29, 12, 0, 0}, DayOfWeek::Tuesday, 60},  // 2000 is
      {{2000, 12, 31, 0, 0, 0}, DayOfWeek::Sunday, 366},
      {{2024, 2, 29, 1, 2, 3}, DayOfWeek::Thursday, 60},
      {{2025, 12, 31, 23, 59, 59}, DayOfWeek::Wednesday, 365},
      {{2026, 3, 2, 9, 0, 0}, DayOfWeek::Monday, 61},
      {{3000, 1, 1, 0, 0, 0}, DayOfWeek::Wednesday, 1},
      {{9999, 12, 31, 23, 59, 59}, DayOfWeek::Friday, 365},
  };
  for (const Case& c : cases) {
    const Parts& p = c.parts;
    const DateTime value(p.year, p.month, p.day, p.hour, p.minute, p.second);
    ExpectParts(value, p);
    EXPECT_EQ(value.DayOfWeek(), c.dayOfWeek) << value;
    EXPECT_EQ(value.DayOfYear(), c.dayOfYear) << value;
    // Ticks carry the full value, so rebuilding from them must give an equal date at both ends of
    // the range too.
    EXPECT_EQ(DateTime::FromTicks(value.Ticks()), value);
  }
}

TEST(DateTimeTest, EveryDayOfFourHundredYearsSurvivesTheRoundTrip) {
  // Walk day by day through a full Gregorian cycle; a table error shows up as a skipped or repeated day.
  DateTime day(1999, 12, 31);
  int year = 1999, month = 12, dom = 31;
  // 400 years of 365 days plus 97 leap days make 146097, so the walk ends on 2399-12-31.
  for (int i = 0; i < 146097; ++i) {
    day = day.AddDays(1);
    // The expected date is counted by hand and takes only the month length from DateTime. It
    // therefore checks the conversion from ticks to parts independently of AddDays.
    if (++dom > DateTime::DaysInMonth(year, month)) {
      dom = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
    // ASSERT stops at the first wrong day; one early slip would otherwise fail on nearly all the
    // days after it.
    ASSERT_EQ(day.Year(), year);
    ASSERT_EQ(day.Month(), month);
    ASSERT_EQ(day.Day(), dom);
  }
}

TEST(DateTimeTest, InvalidComponentsGiveMinValueWithALogLine) {
  int errors = 0;
  // The lambda holds a reference to the local counter, so the previous sink has to go back before
  // this test returns. Lines of other log types add 0.
  const Log::Sink previous = Log::SetSink([&](LogType type, const std::string&) { errors += type == LogType::Error; });
  EXPECT_EQ(DateTime(2025, 2, 29), DateTime::MinValue());
  EXPECT_EQ(DateTime(2026, 13, 1), DateTime::MinValue());
  EXPECT_EQ(DateTime(2026, 4, 31), DateTime::MinValue());
  // Hour 24 is refused, not carried over into the next day.
  EXPECT_EQ(DateTime(2026, 1, 1, 24, 0, 0), DateTime::MinValue());
  EXPECT_EQ(DateTime(0, 1, 1), DateTime::MinValue());
  Log::SetSink(previous);
  // One error line for each of the five bad dates above: neither silent nor reported twice.
  EXPECT_EQ(errors, 5);
}

TEST(DateTimeTest, ArithmeticAcrossMonthAndYearEnds) {
  struct Case {
    const char* what;
    DateTime result;
    Parts expected;
  };
  // The 31st and the leap day are the starting points because many target months or years lack
  // them. The time of day has to survive the clamp: January 31 10:30 plus one month is February 28
  // 10:30.
  const DateTime jan31(2026, 1, 31, 10, 30, 0);
  const DateTime leapDay(2024, 2, 29, 8, 0, 0);
  // Results are computed while the table is built; the loop below only compares. For AddMinutes,
  // 541 minutes are 9 h 1 min, so 09:00 goes back to 23:59 on the day before.
  const std::vector<Case> cases = {
      {"AddMonths clamps to February", jan31.AddMonths(1), {2026, 2, 28, 10, 30, 0}},
      {"AddMonths clamps to a leap February", DateTime(2024, 1, 31).AddMonths(1), {2024, 2, 29, 0, 0, 0}},
      {"AddMonths back over the year", jan31.AddMonths(-2), {2025, 11, 30, 10, 30, 0}},
      {"AddMonths forward 13", jan31.AddMonths(13), {2027, 2, 28, 10, 30, 0}},
      {"AddYears from a leap day", leapDay.AddYears(1), {2025, 2, 28, 8, 0, 0}},
      {"AddYears leap to leap", leapDay.AddYears(4), {2028, 2, 29, 8, 0, 0}},
      {"AddSeconds over New Year", DateTime(2025, 12, 31, 23, 59, 59).AddSeconds(1), {2026, 1, 1, 0, 0, 0}},
      {"AddSeconds negative over New Year", DateTime(2026, 1, 1).AddSeconds(-1), {2025, 12, 31, 23, 59, 59}},
      {"AddDays fractional", DateTime(2026, 2, 28, 12, 0, 0).AddDays(0.5), {2026, 3, 1, 0, 0, 0}},
      {"AddDays over a leap day", DateTime(2024, 2, 28).AddDays(1), {2024, 2, 29, 0, 0, 0}},
      {"AddHours", DateTime(2026, 3, 2, 23, 0, 0).AddHours(25), {2026, 3, 4, 0, 0, 0}},
      {"AddMinutes", DateTime(2026, 3, 2, 9, 0, 0).AddMinutes(-541), {2026, 3, 1, 23, 59, 0}},
      {"Date is midnight", DateTime(2026, 3, 2, 23, 59, 59).Date(), {2026, 3, 2, 0, 0, 0}},
      {"next midnight", DateTime(2026, 2, 28, 5, 0, 0).Date().AddDays(1), {2026, 3, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Adds the case name to failures, since the comparison itself runs inside ExpectParts.
    SCOPED_TRACE(c.what);
    ExpectParts(c.result, c.expected);
  }
}

// Going past either end gives the end value itself, so callers get no wrapped date and need no
// error path.
TEST(DateTimeTest, ArithmeticSaturatesAtTheEndsOfTheRange) {
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(2), DateTime::MaxValue());
  EXPECT_EQ(DateTime(1, 1, 2).AddDays(-2), DateTime::MinValue());
  // 1e30 seconds is more than a 64-bit tick count can hold, and converting such a double to an
  // integer is undefined in C++. The limit therefore has to apply before the conversion.
  EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(1e30), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2026, 1, 1).AddYears(-3000), DateTime::MinValue());
  // 1 << 30 months is about 89 million years, yet the count still fits an int.
  EXPECT_EQ(DateTime(2026, 1, 1).AddMonths(1 << 30), DateTime::MaxValue());
  // The game's own upper limit is a separate, much earlier date than MaxValue.
  EXPECT_EQ(DateTime::MaxGameDate(), DateTime(3000, 1, 1));
}

TEST(DateTimeTest, SpansGiveTotalsAndTruncatedComponents) {
  // One day, 1 h, 30 min and 15 s: 86400 + 3600 + 1800 + 15 = 91815 seconds.
  const TimeSpan span = DateTime(2026, 3, 3, 10, 30, 15) - DateTime(2026, 3, 2, 9, 0, 0);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 91815.0);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 91815.0 / 60);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 91815.0 / 3600);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 91815.0 / 86400);
  EXPECT_EQ(span.Days(), 1);
  // Components hold what the larger units leave over, so this is 1 and not the 25 whole hours of
  // the span.
  EXPECT_EQ(span.Hours(), 1);
  EXPECT_EQ(span.Minutes(), 30);
  EXPECT_EQ(span.Seconds(), 15);

  // -90 s splits into -1 min and -30 s because components truncate toward zero; rounding down
  // would give -2 min and 30 s.
  const TimeSpan negative = DateTime(2026, 3, 2, 9, 0, 0) - DateTime(2026, 3, 2, 9, 1, 30);
  EXPECT_DOUBLE_EQ(negative.TotalSeconds(), -90.0);
  EXPECT_EQ(negative.Minutes(), -1);
  EXPECT_EQ(negative.Seconds(), -30);

  // Over a leap day and a year end.
  EXPECT_DOUBLE_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 28)).TotalDays(), 2.0);
  // 2024 has 366 days, so the same date one year later is 366 days away.
  EXPECT_DOUBLE_EQ((DateTime(2025, 1, 1) - DateTime(2024, 1, 1)).TotalDays(), 366.0);
  EXPECT_EQ(DateTime(2026, 3, 2) + TimeSpan::FromHours(1.5), DateTime(2026, 3, 2, 1, 30, 0));
  EXPECT_LT(DateTime(2026, 3, 2), DateTime(2026, 3, 2, 0, 0, 1));
}

TEST(DateTimeTest, FormatsTheGameUses) {
  const DateTime value(2026, 3, 2, 9, 5, 7);
  EXPECT_EQ(value.ToString("yyyyMMddHHmmss"), "20260302090507");
  EXPECT_EQ(value.ToString("yyyyMMdd"), "20260302");
  EXPECT_EQ(value.ToString("yyyyMMddHH"), "2026030209");
  // The offset argument is in minutes: 540 gives +09:00 and -210 gives -03:30. It only fills the
  // zzz token; the printed hour stays 09.
  EXPECT_EQ(value.ToString("yyyy-MM-ddTHH:mm:sszzz", 540), "2026-03-02T09:05:07+09:00");
  EXPECT_EQ(value.ToString("yyyy-MM-ddTHH:mm:sszzz", -210), "2026-03-02T09:05:07-03:30");
  EXPECT_EQ(value.ToString(DateTime::Iso8601), "2026-03-02T09:05:07");
  // Iso8601 writes a fraction only when there is one and drops its trailing zeros, whereas fff
  // always has three digits, giving .250.
  EXPECT_EQ(value.AddSeconds(0.25).ToString(DateTime::Iso8601), "2026-03-02T09:05:07.25");
  EXPECT_EQ(value.AddSeconds(0.25).ToString("HH:mm:ss.fff"), "09:05:07.250");
  EXPECT_EQ(DateTime(1, 1, 1).ToString("yyyyMMdd"), "00010101");
  EXPECT_EQ(value.ToString(), "2026-03-02 09:05:07");
}

TEST(DateTimeTest, ZoneTokenFollowsTheDeviceClockUnlessGiven) {
  // The formatted date differs from the clock's time; only the clock's offset of 540 minutes
  // reaches the text.
  DeviceClock::Set(DateTime(2026, 3, 2, 9, 0, 0), 540);
  EXPECT_EQ(DateTime(2026, 3, 2).ToString("zzz"), "+09:00");
  // After a reset the offset is zero, which also keeps later tests free of the +09:00 set here.
  DeviceClock::ResetForTests();
  EXPECT_EQ(DateTime(2026, 3, 2).ToString("zzz"), "+00:00");
}

TEST(DateTimeTest, ParseExactAcceptsOnlyWholeValidTexts) {
  struct Case {
    const char* text;
    std::string_view format;
    bool ok;
    Parts expected;
  };
  // Iso8601 takes an optional fraction of one to seven digits and one optional Z. Neither Z nor an
  // offset shifts the time here: 09:05:07+09:00 still reads as hour 9. Refused rows leave the
  // expected parts empty, as they are not compared.
  const std::vector<Case> cases = {
      {"20260302090507", "yyyyMMddHHmmss", true, {2026, 3, 2, 9, 5, 7}},
      {"20240229", "yyyyMMdd", true, {2024, 2, 29, 0, 0, 0}},
      {"2026030223", "yyyyMMddHH", true, {2026, 3, 2, 23, 0, 0}},
      {"2026-03-02T09:05:07", DateTime::Iso8601, true, {2026, 3, 2, 9, 5, 7}},
      {"2026-03-02T09:05:07Z", DateTime::Iso8601, true, {2026, 3, 2, 9, 5, 7}},
      {"2026-03-02T09:05:07.1234567Z", DateTime::Iso8601, true, {2026, 3, 2, 9, 5, 7}},
      {"2026-03-02T09:05:07+09:00", "yyyy-MM-ddTHH:mm:sszzz", true, {2026, 3, 2, 9, 5, 7}},
      {"20261302", "yyyyMMdd", false, {}},          // month 13
      {"20260230", "yyyyMMdd", false, {}},          // Feb 30
      {"20250229", "yyyyMMdd", false, {}},          // not a leap year
      {"00000101", "yyyyMMdd", false, {}},          // year 0
      {"2026030224", "yyyyMMddHH", false, {}},      // hour 24
      {"20260302096000", "yyyyMMddHHmmss", false, {}},
      {"2026030", "yyyyMMdd", false, {}},           // short
      {"202603021", "yyyyMMdd", false, {}},         // trailing text
      {"2026-3-02", "yyyy-MM-dd", false, {}},       // fixed widths
      {"2026 0302", "yyyyMMdd", false, {}},
      {"+0260302", "yyyyMMdd", false, {}},
      {"", "yyyyMMdd", false, {}},
      {"2026-03-02T09:05:07.", DateTime::Iso8601, false, {}},
      {"2026-03-02T09:05:07.12345678", DateTime::Iso8601, false, {}},
      {"2026-03-02T09:05:07ZZ", DateTime::Iso8601, false, {}},
      {"2026-03-02 09:05:07", DateTime::Iso8601, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<DateTime> parsed = DateTime::ParseExact(c.text, c.format);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_EQ(parsed.has_value(), c.ok);
    if (c.ok) ExpectParts(*parsed, c.expected);
  }
  const auto fraction = DateTime::ParseExact("2026-03-02T09:05:07.5", DateTime::Iso8601);
  ASSERT_TRUE(fraction);
  EXPECT_EQ(fraction->Millisecond(), 500);
  const auto ticks = DateTime::ParseExact("2026-03-02T09:05:07.0000001", DateTime::Iso8601);
  ASSERT_TRUE(ticks);
  // The seventh fraction digit is exactly one tick, so ten million ticks make a second.
  EXPECT_EQ(ticks->Ticks() - DateTime(2026, 3, 2, 9, 5, 7).Ticks(), 1);
}

TEST(DateTimeTest, ToStringAndParseExactRoundTrip) {
  for (const DateTime value : {DateTime(2026, 3, 2, 9, 5, 7), DateTime(2024, 2, 29, 23, 59, 59),
                               DateTime(9999, 12, 31, 23, 59, 59), DateTime(1, 1, 1)}) {
    EXPECT_EQ(DateTime::ParseExact(value.ToString("yyyyMMddHHmmss"), "yyyyMMddHHmmss"), value);
    // 0.125 is exact in binary and is 1,250,000 ticks, so no rounding can hide a fault. Added to
    // the last second of 9999, it also stays inside the range.
    EXPECT_EQ(DateTime::ParseExact(value.AddSeconds(0.125).ToString(DateTime::Iso8601), DateTime::Iso8601),
              value.AddSeconds(0.125));
  }
}

TEST(DateTimeTest, RoundSecondsHalfEvenAndInt32Fit) {
  struct Case {
    double in, out;
  };
  // Ties go to the even neighbour: 1.5 and 2.5 both give 2. The last value is 2^52 + 1, where
  // doubles have no fraction left; adding 0.5 and rounding down would turn it into the next even
  // number.
  for (const Case c : std::vector<Case>{{0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {3.5, 4.0}, {-0.5, 0.0}, {-1.5, -2.0},
                                        {-2.5, -2.0}, {2.4999, 2.0}, {2.5001, 3.0}, {-2.6, -3.0}, {7.0, 7.0},
                                        {4503599627370497.0, 4503599627370497.0}}) {
    EXPECT_EQ(RoundSecondsHalfEven(c.in), c.out) << c.in;
  }
  EXPECT_TRUE(FitsInInt32(2147483647.0));
  // The fraction is cut off before the range matters: 2147483647.9 becomes the largest int. The
  // same holds at the lower end for -2147483648.9.
  EXPECT_TRUE(FitsInInt32(2147483647.9));
  EXPECT_FALSE(FitsInInt32(2147483648.0));
  EXPECT_TRUE(FitsInInt32(-2147483648.0));
  EXPECT_TRUE(FitsInInt32(-2147483648.9));
  EXPECT_FALSE(FitsInInt32(-2147483649.0));
  // NaN compares false with everything, so a check written as "not below and not above" would let
  // it through.
  EXPECT_FALSE(FitsInInt32(std::nan("")));
  EXPECT_FALSE(FitsInInt32(1e300));
}

TEST(DeviceClockTest, FixedClockMovesOnlyWhenTold) {
  // The clock is static, so the test starts from the known default: March 2, 2026, 09:00 with no
  // offset.
  DeviceClock::ResetForTests();
  EXPECT_EQ(DeviceClock::Now(), DateTime(2026, 3, 2, 9, 0, 0));
  EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2026, 3, 2, 9, 0, 0));
  EXPECT_EQ(DeviceClock::Now(), DeviceClock::Now());

  // Set takes local time. UTC is derived from it: 08:30 minus 540 minutes is 23:30 on the day
  // before.
  DeviceClock::Set(DateTime(2026, 3, 2, 8, 30, 0), 540);
  EXPECT_EQ(DeviceClock::UtcOffsetMinutes(), 540);
  EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2026, 3, 1, 23, 30, 0));

  // A day and a half second, so the fraction must survive the addition.
  DeviceClock::Advance(3600 * 24 + 0.5);
  EXPECT_EQ(DeviceClock::Now(), DateTime(2026, 3, 3, 8, 30, 0).AddSeconds(0.5));

  // Only the switch is checked, as the real time cannot be predicted. The reset after it matters
  // for any later test that relies on a fixed clock.
  DeviceClock::UseSystemClock();
  EXPECT_FALSE(DeviceClock::IsFixed());
  DeviceClock::ResetForTests();
  EXPECT_TRUE(DeviceClock::IsFixed());
}

}  // namespace
}  // namespace engine
