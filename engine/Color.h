#pragma once
// An RGBA colour with float channels, 0..1 (values outside are kept; tints may overshoot).
#include <string_view>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // t is clamped to 0..1.
  static Color Lerp(Color from, Color to, float t);

  // "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; the '#' may be left out); alpha is 1
  // when not given. On anything else returns false and leaves `out` alone.
  static bool TryParseHtml(std::string_view text, Color& out);
};

}  // namespace engine
