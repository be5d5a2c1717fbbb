#pragma once
// What the picture painters share: premultiplied tints, bilinear taps in 16.16 fixed point kept inside
// a texel rectangle, and premultiplied source-over, four channels at once in 16-bit lanes.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/render/PixelLanes.h"

namespace engine::sampling {

using lanes::Div255;
using lanes::Gather;
using lanes::kLow;
using lanes::Spread;

constexpr float kFar = 1.0e7f;

// Premultiplied tint in 0..256 per channel (256 keeps a channel as it is).
struct Tint {
  std::uint32_t r, g, b, a;
  bool white;
};

inline Tint MakeTint(Color c) {
  const float a = Clamp01(c.a);
  const auto lane = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 256.0f)); };
  Tint t{lane(c.r * a), lane(c.g * a), lane(c.b * a), lane(a), false};
  t.white = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
  return t;
}

inline std::uint64_t Lerp(std::uint64_t a, std::uint64_t b, std::uint32_t f) {
  return ((a * (256 - f) + b * f) >> 8) & kLow;
}

inline std::uint64_t Tinted(std::uint64_t texel, const Tint& t) {
  const std::uint64_t r = ((texel & 0xFFFF) * t.r) >> 8;
  const std::uint64_t g = (((texel >> 16) & 0xFFFF) * t.g) >> 8;
  const std::uint64_t b = (((texel >> 32) & 0xFFFF) * t.b) >> 8;
  const std::uint64_t a = (((texel >> 48) & 0xFFFF) * t.a) >> 8;
  return r | g << 16 | b << 32 | a << 48;
}

// Premultiplied source-over: out = src + dst * (255 - src alpha) / 255.
inline void Over(std::uint32_t& pixel, std::uint64_t src) {
  const std::uint32_t alpha = static_cast<std::uint32_t>(src >> 48);
  if (alpha >= 255) {
    pixel = Gather(src);
    return;
  }
  if (src == 0) return;
  pixel = Gather(Div255(Spread(pixel) * (255 - alpha) + lanes::kHalf) + src);
}

// Texels are 16.16 fixed point, offset by half a texel so a tap's weights fall on texel centres.
inline std::int64_t Fixed(float v) { return static_cast<std::int64_t>(std::llround(std::clamp(v, -kFar, kFar) * 65536.0f)); }

// The bilinear tap at fixed-point (u, v), kept inside the texel rectangle [x0, x1] x [y0, y1].
inline std::uint64_t Sample(const std::uint32_t* texels, int stride, int sx0, int sx1, int sy0, int sy1, std::int64_t u,
                            std::int64_t v) {
  const std::int64_t ui = u >> 16, vi = v >> 16;
  const int tx0 = static_cast<int>(std::clamp<std::int64_t>(ui, sx0, sx1));
  const int tx1 = static_cast<int>(std::clamp<std::int64_t>(ui + 1, sx0, sx1));
  const int ty0 = static_cast<int>(std::clamp<std::int64_t>(vi, sy0, sy1));
  const int ty1 = static_cast<int>(std::clamp<std::int64_t>(vi + 1, sy0, sy1));
  const std::uint32_t fx = static_cast<std::uint32_t>(u >> 8) & 0xFF;
  const std::uint32_t fy = static_cast<std::uint32_t>(v >> 8) & 0xFF;
  const std::uint32_t* row0 = texels + static_cast<std::size_t>(ty0) * stride;
  if ((fx | fy) == 0) return Spread(row0[tx0]);
  const std::uint32_t* row1 = texels + static_cast<std::size_t>(ty1) * stride;
  return Lerp(Lerp(Spread(row0[tx0]), Spread(row0[tx1]), fx), Lerp(Spread(row1[tx0]), Spread(row1[tx1]), fx), fy);
}

}  // namespace engine::sampling
