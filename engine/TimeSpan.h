#pragma once
// A signed length of time in 100-ns ticks, the unit `DateTime` counts in.
#include <cstdint>
#include <compare>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Components may be negative or out of their usual range; they are summed.
  TimeSpan(int days, int hours, int minutes, int seconds);

  // Fractional lengths are rounded to the nearest tick; values beyond the range saturate.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);
  static constexpr TimeSpan Zero() { return TimeSpan(); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  // Whole components, truncated toward zero: a span of -90 s has Minutes() -1 and Seconds() -30.
  int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // Converts a double tick count, saturating at the int64 range (NaN gives zero).
  static std::int64_t SaturatedTicks(double ticks);

 private:
  std::int64_t ticks_ = 0;
};

}  // namespace engine
