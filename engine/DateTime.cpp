/*
 * Does calendar arithmetic, formatting and parsing on one count of ticks since 0001-01-01, ten
 * million to the second. DaysFromDate turns a date into whole days and DateParts undoes it; the
 * Add methods work on the ticks or on a month index and stop at the ends of the years 1..9999.
 * ToString and ParseExact both walk the format with NextToken, so a new token kind needs a case in
 * each. The ticks carry no zone: ParseIsoToLocal is where a stated offset shifts the time.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>

#include "engine/DeviceClock.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// 9999-12-31 23:59:59.9999999
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

// Entry m - 1 is the number of days before month m and entry m the days up to its end, so
// neighbouring entries differ by a month's length.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Day 0 is 0001-01-01. For 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 = 730119 days before the
// year, plus 60 for January and February, gives 730179. The date must be valid, as the month
// indexes the table directly.
std::int64_t DaysFromDate(int year, int month, int day) {
  const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  const std::int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

std::int64_t Clamp(std::int64_t ticks) {
  if (ticks < 0) return 0;
  if (ticks > kMaxTicks) return kMaxTicks;
  return ticks;
}

// a + b clamped to the date range, without overflowing int64.
std::int64_t AddClamped(std::int64_t a, std::int64_t b) {
  // Compares by subtracting from the limit, so the sum is formed only once it is known not to pass
  // the maximum.
  if (b > 0 && a > kMaxTicks - b) return kMaxTicks;
  if (b < 0 && a < -b) return 0;
  return Clamp(a + b);
}

// Non-negative value, zero-padded to at least `width` digits.
void AppendNumber(std::string& out, long value, int width) {
  char digits[24];
  int n = 0;
  // Digits come out lowest first and are unwound below. The body runs at least once, so 0 still
  // yields a digit; 7 at width 2 gives "07", and a number longer than the width is written whole.
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && n < 20);
  for (int i = n; i < width; ++i) out += '0';
  while (n > 0) out += digits[--n];
}

int RunLength(std::string_view text, std::size_t at, char c) {
  int n = 0;
  while (at + n < text.size() && text[at + n] == c) ++n;
  return n;
}

// Reads exactly `width` ASCII digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int width, long& value) {
  // pos moves only on success, so a failed read leaves the caller's position where it was.
  if (pos + width > text.size()) return false;
  value = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += width;
  return true;
}

// Reads 1..maxWidth digits as a fraction of a second, in ticks.
bool ReadFraction(std::string_view text, std::size_t& pos, int minWidth, int maxWidth, long& ticks) {
  int n = 0;
  long digits = 0;
  while (n < maxWidth && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
    digits = digits * 10 + (text[pos + n] - '0');
    ++n;
  }
  if (n < minWidth) return false;
  // Scales to seven places, the resolution of a tick: "5" is one digit, so six multiplications
  // give 5,000,000 ticks, half a second. Digits beyond maxWidth are left unread for the caller.
  for (int i = n; i < 7; ++i) digits *= 10;
  ticks = digits;
  pos += n;
  return true;
}

// One element of a format: a field of fixed width, a fraction, the zone, or a literal character.
struct Token {
  enum Kind { Year, Month, Day, Hour, Minute, Second, Offset, Fraction, OptionalFraction, Zone, Literal } kind;
  int width;     // digits for numbers and fractions
  char literal;  // for Literal
  std::size_t length;  // characters of the format it takes
};

// `at` must lie inside the format, since the first remaining character is read. Matching is
// case-sensitive ("MM" is the month, "mm" the minute), and text that fits no field becomes a
// one-character literal. Each token takes at least one character, which is what ends the callers'
// loops.
Token NextToken(std::string_view format, std::size_t at) {
  const std::string_view rest = format.substr(at);
  struct Field {
    std::string_view text;
    Token::Kind kind;
  };
  static constexpr Field kFields[] = {{"yyyy", Token::Year},  {"MM", Token::Month},  {"dd", Token::Day},
                                      {"HH", Token::Hour},    {"mm", Token::Minute}, {"ss", Token::Second},
                                      {"zzz", Token::Offset}};
  for (const Field& field : kFields)
    if (rest.starts_with(field.text))
      return {field.kind, field.kind == Token::Year ? 4 : 2, 0, field.text.size()};
  if (const int n = RunLength(format, at, 'f'); n >= 1 && n <= 7)
    return {Token::Fraction, n, 0, static_cast<std::size_t>(n)};
  // The dot belongs to this token, hence the extra character in its length, so that ToString can
  // leave it out together with an empty fraction.
  if (rest.starts_with(".F"))
    if (const int n = RunLength(format, at + 1, 'F'); n <= 7)
      return {Token::OptionalFraction, n, 0, static_cast<std::size_t>(n) + 1};
  if (rest.front() == 'K') return {Token::Zone, 0, 0, 1};
  return {Token::Literal, 0, rest.front(), 1};
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // An invalid date is logged, not thrown, and ticks_ keeps its initial value.
  if (!IsValid(year, month, day, hour, minute, second) || millisecond < 0 || millisecond > 999) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "DateTime: invalid date %04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day,
                  hour, minute, second, millisecond);
    Log::Error(buffer);
    return;
  }
  ticks_ = DaysFromDate(year, month, day) * kTicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) { return DateTime(Clamp(ticks), 0); }
DateTime DateTime::MaxValue() { return DateTime(kMaxTicks, 0); }
DateTime DateTime::MaxGameDate() { return DateTime(3000, 1, 1); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  // A length of 0 for a month out of range keeps the table lookup in bounds.
  if (month < 1 || month > 12) return 0;
  const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return table[month] - table[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

void DateTime::DateParts(int& year, int& month, int& day) const {
  // Whole 400-, 100-, 4- and 1-year cycles, then the month table of that year.
  int n = static_cast<int>(ticks_ / kTicksPerDay);
  // A cycle of 400 years has 146097 days, 100 years without the extra leap day 36524, and 4 years
  // 1461.
  const int y400 = n / 146097;
  n -= y400 * 146097;
  int y100 = n / 36524;
  // The last day of a 400-year cycle has n = 146096, and 146096 / 36524 is 4; it still belongs to
  // the fourth century, so the index is held at 3. The same happens below on the last day of a
  // leap year, where 1460 / 365 is 4.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  const int y4 = n / 1461;
  n -= y4 * 1461;
  int y1 = n / 365;
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  // The fourth year of a 4-year cycle is leap unless it closes a century (y4 is 24) that does not
  // also close the 400 years. For 1900, y100 is 2, y4 is 24 and y1 is 3, so it is not leap; for
  // 2000, y100 is 3, so it is.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* table = leap ? kDaysToMonth366 : kDaysToMonth365;
  // n is the zero-based day of the year. In a leap year n = 59 passes 31 but not 60, so the month
  // is 2 and the day 59 - 31 + 1 = 29.
  int m = 1;
  while (n >= table[m]) ++m;
  month = m;
  day = n - table[m - 1] + 1;
}

int DateTime::Year() const {
  int y, m, d;
  DateParts(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  DateParts(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  DateParts(y, m, d);
  return d;
}
// Ticks count from a midnight, so whole hours modulo 24 give the hour; the smaller units work the
// same way.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  int y, m, d;
  DateParts(y, m, d);
  return static_cast<int>(ticks_ / kTicksPerDay - DaysFromDate(y, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, 0); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

DateTime DateTime::Add(TimeSpan span) const { return DateTime(AddClamped(ticks_, span.Ticks()), 0); }
DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(AddClamped(ticks_, ticks), 0); }
DateTime DateTime::AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
DateTime DateTime::AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
DateTime DateTime::AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
DateTime DateTime::AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

DateTime DateTime::AddMonths(int months) const {
  int y, m, d;
  DateParts(y, m, d);
  // Months counted on one line, in 64 bits so that a large `months` cannot overflow. 2023-01-31
  // plus one month gives 24277, which is year 2023 with remainder 1, February; the day is then cut
  // to 28. An index below 12 would fall in year 0, and one from 120000 in year 10000.
  const std::int64_t index = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
  if (index < 12) return MinValue();
  if (index >= 10000 * 12) return MaxValue();
  const int year = static_cast<int>(index / 12);
  const int month = static_cast<int>(index % 12) + 1;
  const int day = std::min(d, DaysInMonth(year, month));
  return DateTime(DaysFromDate(year, month, day) * kTicksPerDay + ticks_ % kTicksPerDay, 0);
}

DateTime DateTime::AddYears(int years) const {
  // These bounds keep years * 12 within an int; AddMonths does the exact clamping.
  if (years > 10000) return MaxValue();
  if (years < -10000) return MinValue();
  return AddMonths(years * 12);
}

std::string DateTime::ToString(std::string_view format) const {
  return ToString(format, DeviceClock::UtcOffsetMinutes());
}

std::string DateTime::ToString() const { return ToString("yyyy-MM-dd HH:mm:ss", 0); }

std::string DateTime::ToString(std::string_view format, int utcOffsetMinutes) const {
  int y, m, d;
  DateParts(y, m, d);
  // The game's own stamps ("yyyyMMddHHmmss", "yyyyMMddHH", "yyyyMMdd") are written on every save: digits
  // straight into a short buffer, which the string keeps without allocating.
  if (format == "yyyyMMddHHmmss" || format == "yyyyMMddHH" || format == "yyyyMMdd") {
    char digits[14];
    auto put = [&digits](int at, int value, int width) {
      for (int k = width - 1; k >= 0; --k, value /= 10) digits[at + k] = static_cast<char>('0' + value % 10);
    };
    put(0, y, 4);
    put(4, m, 2);
    put(6, d, 2);
    put(8, Hour(), 2);
    put(10, Minute(), 2);
    put(12, Second(), 2);
    // The shorter formats are prefixes of the 14-digit stamp, so all digits are written and the
    // string takes only the first 8, 10 or 14.
    return std::string(digits, format.size());
  }
  const long fraction = static_cast<long>(ticks_ % TimeSpan::TicksPerSecond);
  std::string out;
  out.reserve(format.size() + 8);
  for (std::size_t i = 0; i < format.size();) {
    const Token token = NextToken(format, i);
    i += token.length;
    switch (token.kind) {
      case Token::Year: AppendNumber(out, y, 4); break;
      case Token::Month: AppendNumber(out, m, 2); break;
      case Token::Day: AppendNumber(out, d, 2); break;
      case Token::Hour: AppendNumber(out, Hour(), 2); break;
      case Token::Minute: AppendNumber(out, Minute(), 2); break;
      case Token::Second: AppendNumber(out, Second(), 2); break;
      case Token::Offset: {
        // Sign and size are written apart, so that -330 minutes gives "-05:30" and neither part
        // carries its own minus.
        const int magnitude = std::abs(utcOffsetMinutes);
        out += utcOffsetMinutes < 0 ? '-' : '+';
        AppendNumber(out, magnitude / 60, 2);
        out += ':';
        AppendNumber(out, magnitude % 60, 2);
        break;
      }
      case Token::Fraction:
      case Token::OptionalFraction: {
        long digits = fraction;
        // Cuts rather than rounds: 1,234,567 ticks at width 3 becomes 123.
        for (int k = token.width; k < 7; ++k) digits /= 10;
        int width = token.width;
        if (token.kind == Token::OptionalFraction) {
          if (digits == 0) break;  // nothing, not even the dot
          // Drops trailing zeros and narrows the width with them, so leading zeros survive: 500
          // ticks at width 7 become 5 at width 5, printed ".00005". The zero test above is also
          // what lets this loop end.
          for (; digits % 10 == 0; --width) digits /= 10;
          out += '.';
        }
        AppendNumber(out, digits, width);
        break;
      }
      case Token::Zone: break;  // no zone inside
      case Token::Literal: out += token.literal; break;
    }
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  // Fields the format does not name keep these values, so a time-only format gives a time on
  // 0001-01-01.
  long year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0, offsetHours = 0, offsetMinutes = 0;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < format.size();) {
    const Token token = NextToken(format, i);
    i += token.length;
    bool ok = true;
    switch (token.kind) {
      case Token::Year: ok = ReadDigits(text, pos, 4, year); break;
      case Token::Month: ok = ReadDigits(text, pos, 2, month); break;
      case Token::Day: ok = ReadDigits(text, pos, 2, day); break;
      case Token::Hour: ok = ReadDigits(text, pos, 2, hour); break;
      case Token::Minute: ok = ReadDigits(text, pos, 2, minute); break;
      case Token::Second: ok = ReadDigits(text, pos, 2, second); break;
      // The offset is checked for form and range but does not shift the result, which stays the
      // wall time as written.
      case Token::Offset:
        ok = pos < text.size() && (text[pos] == '+' || text[pos] == '-');
        ++pos;
        ok = ok && ReadDigits(text, pos, 2, offsetHours) && pos < text.size() && text[pos++] == ':' &&
             ReadDigits(text, pos, 2, offsetMinutes) && offsetHours <= 14 && offsetMinutes < 60;
        break;
      case Token::Fraction: ok = ReadFraction(text, pos, token.width, token.width, fraction); break;
      case Token::OptionalFraction:
        if (pos < text.size() && text[pos] == '.') {
          ++pos;
          // Once a dot is present, at least one digit must follow it.
          ok = ReadFraction(text, pos, 1, token.width, fraction);
        }
        break;
      case Token::Zone:
        if (pos < text.size() && text[pos] == 'Z') ++pos;
        break;
      case Token::Literal: ok = pos < text.size() && text[pos++] == token.literal; break;
    }
    if (!ok) return std::nullopt;
  }
  // Text left over after the format is a failure, such as an eighth fraction digit.
  if (pos != text.size()) return std::nullopt;
  // Checked before building the date, so a well-formed but impossible one such as 2023-02-29
  // returns nothing.
  if (!IsValid(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
               static_cast<int>(minute), static_cast<int>(second)))
    return std::nullopt;
  return DateTime(DaysFromDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)) * kTicksPerDay +
                      hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                      second * TimeSpan::TicksPerSecond + fraction,
                  0);
}

std::optional<DateTime> DateTime::ParseIsoToLocal(std::string_view text) {
  constexpr std::string_view kBody = "yyyy-MM-ddTHH:mm:ss.FFFFFFF";
  // The search for a sign starts after the seconds, or the hyphens of the date would be taken for
  // a negative offset.
  constexpr std::size_t kZoneFrom = 19;  // after "yyyy-MM-ddTHH:mm:ss"
  std::optional<int> offsetMinutes;
  std::string_view body = text;
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
    offsetMinutes = 0;
    body.remove_suffix(1);
  } else if (const std::size_t sign = text.find_first_of("+-", kZoneFrom); sign != std::string_view::npos) {
    std::string_view zone = text.substr(sign + 1);
    std::string digits;
    for (std::size_t i = 0; i < zone.size(); ++i) {
      if (zone[i] == ':' && i == 2) continue;
      if (zone[i] < '0' || zone[i] > '9') return std::nullopt;
      digits.push_back(zone[i]);
    }
    // Together with the next line this accepts "05", "0530" and "05:30" after the sign, and
    // refuses "05:" with its dangling colon.
    if (digits.size() != 2 && digits.size() != 4) return std::nullopt;
    if (zone.size() == 3 || (zone.size() == 5 && zone[2] != ':')) return std::nullopt;
    const int hours = std::stoi(digits.substr(0, 2));
    const int minutes = digits.size() == 4 ? std::stoi(digits.substr(2)) : 0;
    if (hours > 14 || minutes > 59) return std::nullopt;
    offsetMinutes = (hours * 60 + minutes) * (text[sign] == '-' ? -1 : 1);
    body = text.substr(0, sign);
  }
  const std::optional<DateTime> wall = ParseExact(body, kBody);
  // Without a stated zone the time is returned as written, with no shift.
  if (!wall || !offsetMinutes) return wall;
  // Taking off the stated offset gives UTC, and adding the device's gives local time.
  // "T12:00:00+05:30" on a device at +60 minutes moves by 60 - 330 = -270 minutes, to 07:30.
  return wall->AddMinutes(DeviceClock::UtcOffsetMinutes() - *offsetMinutes);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
  return out << value.ToString("yyyy-MM-dd HH:mm:ss.FFFFFFF", 0);
}

double RoundSecondsHalfEven(double seconds) {
  // Infinity minus infinity is not a number, so non-finite input goes back unchanged before the
  // subtraction.
  if (!std::isfinite(seconds)) return seconds;
  const double floor = std::floor(seconds);
  const double diff = seconds - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1.0;
  // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is -3,
  // gives -2.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

bool FitsInInt32(double value) {
  // The bounds are open and one past each limit, so a value that truncates into range fits:
  // 2147483647.9 does, 2147483648 does not. NaN fails both comparisons.
  return value > static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 1.0 &&
         value < static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0;
}

}  // namespace engine
