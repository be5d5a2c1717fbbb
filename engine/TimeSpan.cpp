/*
 * Builds spans from whole components or from fractional units; the fractional ones all go through
 * SaturatedTicks.
 */
#include "engine/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {

// The tick constants are 64-bit, so each product is too; 1 day and -2 hours give 22 hours.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

std::int64_t TimeSpan::SaturatedTicks(double ticks) {
  // Tested first, as NaN fails both range comparisons below and would reach llround.
  if (std::isnan(ticks)) return 0;
  // 2^63 is exactly representable; anything at or above it does not fit.
  constexpr double limit = 9223372036854775808.0;
  if (ticks >= limit) return std::numeric_limits<std::int64_t>::max();
  if (ticks <= -limit) return std::numeric_limits<std::int64_t>::min();
  // Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
  return static_cast<std::int64_t>(std::llround(ticks));
}

TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(SaturatedTicks(seconds * TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(SaturatedTicks(minutes * TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(SaturatedTicks(hours * TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(SaturatedTicks(days * TicksPerDay)); }

}  // namespace engine
