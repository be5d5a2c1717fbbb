#pragma once
// A packed RGBA pixel (r | g << 8 | b << 16 | a << 24) spread into four 16-bit lanes of a 64-bit word,
// so one multiply scales every channel at once (values up to 255 * 256 stay inside their lane).
#include <cstdint>

namespace engine::lanes {

constexpr std::uint64_t kLow = 0x00FF00FF00FF00FFull;
constexpr std::uint64_t kHalf = 0x0080008000800080ull;

inline std::uint64_t Spread(std::uint32_t pixel) {
  std::uint64_t q = pixel;
  q = (q | (q << 16)) & 0x0000FFFF0000FFFFull;
  return (q | (q << 8)) & kLow;
}
inline std::uint32_t Gather(std::uint64_t lanes) {
  lanes = (lanes | (lanes >> 8)) & 0x0000FFFF0000FFFFull;
  return static_cast<std::uint32_t>(lanes | (lanes >> 16));
}
// Lanes (each at most 255 * 255 plus the rounding term) divided by 255.
inline std::uint64_t Div255(std::uint64_t v) { return ((v + ((v >> 8) & kLow)) >> 8) & kLow; }

}  // namespace engine::lanes
