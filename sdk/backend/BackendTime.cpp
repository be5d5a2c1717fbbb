#include "sdk/backend/BackendTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/DateTime.h"

namespace sdk {
namespace {

struct Civil {
  int year, month, day, hour, minute, second, millisecond;
};

Civil ToCivil(std::int64_t ms) {
  std::int64_t seconds = ms / 1000;
  int millisecond = static_cast<int>(ms % 1000);
  if (millisecond < 0) {
    millisecond += 1000;
    --seconds;
  }
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millisecond};
}

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

std::optional<std::int64_t> FromCivil(const Civil& c) {
  // timegm would move a day the month lacks (2027-02-29) on to the next month instead of refusing it.
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > engine::DateTime::DaysInMonth(c.year, c.month) ||
      c.hour > 23 || c.minute > 59 || c.second > 60)
    return std::nullopt;
  std::tm parts{};
  parts.tm_year = c.year - 1900;
  parts.tm_mon = c.month - 1;
  parts.tm_mday = c.day;
  parts.tm_hour = c.hour;
  parts.tm_min = c.minute;
  parts.tm_sec = c.second;
  return static_cast<std::int64_t>(timegm(&parts)) * 1000 + c.millisecond;
}

}  // namespace

std::int64_t BackendTime::NowMs() const { return pinned_ ? *pinned_ : SystemNowMs(); }
void BackendTime::Set(std::int64_t ms) { pinned_ = ms; }
void BackendTime::Advance(std::int64_t ms) { pinned_ = NowMs() + ms; }
void BackendTime::FollowSystemClock() { pinned_.reset(); }

std::int64_t BackendTime::SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string BackendTime::Iso(std::int64_t ms) {
  const Civil c = ToCivil(ms);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, c.hour, c.minute,
                c.second, c.millisecond);
  return text;
}

std::string BackendTime::Digits(std::int64_t ms) {
  const Civil c = ToCivil(ms);
  char text[80];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%03d", c.year, c.month, c.day, c.hour, c.minute, c.second,
                c.millisecond);
  return text;
}

std::optional<std::int64_t> BackendTime::Parse(std::string_view text) {
  Civil c{0, 0, 0, 0, 0, 0, 0};
  if (text.size() >= 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' && text[16] == ':') {
    if (!ReadDigits(text, 0, 4, c.year) || !ReadDigits(text, 5, 2, c.month) || !ReadDigits(text, 8, 2, c.day) ||
        !ReadDigits(text, 11, 2, c.hour) || !ReadDigits(text, 14, 2, c.minute) ||
        !ReadDigits(text, 17, 2, c.second))
      return std::nullopt;
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
      if (!ReadDigits(text, at + 1, 3, c.millisecond)) return std::nullopt;
      at += 4;
    }
    if (at < text.size() && text[at] == 'Z') ++at;
    if (at != text.size()) return std::nullopt;
    return FromCivil(c);
  }
  if (text.size() == 10 || text.size() == 12 || text.size() == 14) {
    if (!ReadDigits(text, 0, 4, c.year) || !ReadDigits(text, 4, 2, c.month) || !ReadDigits(text, 6, 2, c.day) ||
        !ReadDigits(text, 8, 2, c.hour))
      return std::nullopt;
    if (text.size() >= 12 && !ReadDigits(text, 10, 2, c.minute)) return std::nullopt;
    if (text.size() == 14 && !ReadDigits(text, 12, 2, c.second)) return std::nullopt;
    return FromCivil(c);
  }
  return std::nullopt;
}

}  // namespace sdk
