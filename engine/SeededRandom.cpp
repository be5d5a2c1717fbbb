#include "engine/SeededRandom.h"

#include <algorithm>

namespace engine {

int SeededRandom::Range(int min, int max) {
  if (max <= min) return min;
  // Multiply-shift: no modulo, and the bias stays below 2^-32 per value for any int span.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>((NextUInt() * span) >> 32));
}

float SeededRandom::Range(float min, float max) {
  const float t = Value();
  if (t >= 1.0f) return max;
  // Float rounding must not step outside the asked range.
  return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

float SeededRandom::Value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

}  // namespace engine
