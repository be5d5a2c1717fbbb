/*
 * Blends colours channel by channel and reads hex colour text, assigning the result only after
 * every pair has parsed.
 */
#include "engine/Color.h"

#include <algorithm>
#include <charconv>

namespace engine {
Color Color::Lerp(Color from, Color to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

bool Color::TryParseHtml(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const char* pair = text.data() + 2 * i;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(pair, pair + 2, value, 16);
    // from_chars may stop early: "1G" reads 1 and ends after one character, so the end is checked
    // as well as the error.
    if (error != std::errc() || end != pair + 2) return false;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

}  // namespace engine
