#pragma once
// A calendar date and wall-clock time in 100-ns ticks since 0001-01-01 00:00:00 (proleptic
// Gregorian). It carries no time zone: a value is whatever wall time its producer meant (the
// device's local time from `DeviceClock::Now`, UTC from `UtcNow`, the server's time ...).
//
// Formats (`ToString`, `ParseExact`) know these tokens; every other character is a literal:
//   yyyy MM dd HH mm ss   fixed-width numbers (parsing wants exactly that many digits)
//   f..fffffff            1 to 7 fraction-of-second digits, always written, always required
//   .F..FFFFFFF           optional fraction: written without trailing zeros (nothing, dot included,
//                         when zero); parsing accepts the dot with 1 to N digits or nothing
//   K                     written as nothing (no zone inside); parsing accepts an optional "Z"
//   zzz                   written as the UTC offset "+09:00" (the device clock's unless given);
//                         parsing requires one and drops it: the value stays the wall time as written
// The game's formats are "yyyyMMddHHmmss", "yyyyMMdd" and "yyyyMMddHH"; `Iso8601` reads
// "2026-03-02T09:00:00", "2026-03-02T09:00:00.5" and "2026-03-02T09:00:00.1234567Z".
#include <cstdint>
#include <compare>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/TimeSpan.h"

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
 public:
  static constexpr std::string_view Iso8601 = "yyyy-MM-ddTHH:mm:ss.FFFFFFFK";

  constexpr DateTime() = default;  // 0001-01-01 00:00:00
  // An invalid date or time (month 13, Feb 30, hour 24 ...) logs one line and gives MinValue().
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  // Ticks outside [MinValue, MaxValue] are clamped.
  static DateTime FromTicks(std::int64_t ticks);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();
  // The far-future date the game uses for "never expires": 3000-01-01 00:00:00.
  static DateTime MaxGameDate();

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  std::int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  engine::DayOfWeek DayOfWeek() const;
  int DayOfYear() const;  // 1..366
  DateTime Date() const;  // the same day at midnight
  TimeSpan TimeOfDay() const;

  // Arithmetic saturates at MinValue/MaxValue instead of failing.
  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  // Month and year steps keep the day, clamped to the target month's length (Jan 31 + 1 month
  // is Feb 28 or 29; Feb 29 + 1 year is Feb 28).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  auto operator<=>(const DateTime&) const = default;

  std::string ToString(std::string_view format) const;
  std::string ToString(std::string_view format, int utcOffsetMinutes) const;
  std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss", for logs
  // The whole text must match the format and name a real date and time; otherwise nothing.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
  // ISO text "yyyy-MM-ddTHH:mm:ss[.fffffff]" with a zone ("Z", "+09:00", "-0530", "+09") as the
  // device's local wall time; text without a zone is taken as local already. Nothing on bad text.
  static std::optional<DateTime> ParseIsoToLocal(std::string_view text);

 private:
  constexpr explicit DateTime(std::int64_t ticks, int) : ticks_(ticks) {}
  void DateParts(int& year, int& month, int& day) const;
  std::int64_t ticks_ = 0;
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

// Round to a whole number with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4), the way
// the game rounds spans of seconds; independent of the floating-point rounding mode.
double RoundSecondsHalfEven(double seconds);
// Whether the value, truncated toward zero, is representable as an int32 (NaN is not).
bool FitsInInt32(double value);

}  // namespace engine
