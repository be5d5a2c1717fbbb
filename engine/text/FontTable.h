#pragma once
// The six font assets by name, with the small advance table texts are measured with and the Debian
// DejaVu face each is drawn with. Measuring does not load a font: a text's preferred width is the sum
// of the per-glyph advances of this table times the size, good enough for placing icons beside it.
#include <span>
#include <string_view>

#include "engine/render/TextRun.h"

namespace engine {

struct FontInfo {
  std::string_view name;
  // DejaVu files (under the font directory) for the normal and the bold style.
  std::string_view regularFile;
  std::string_view boldFile;
  // The "_Outline" fonts draw a dark rim around every glyph.
  bool outline = false;
  // Advances in em by glyph class.
  float space, narrow, digit, lower, lowerWide, upper, upperWide, punctuation, wide, other;
};

struct FontTable {
  static constexpr std::string_view kDefaultFont = "Souses";

  static std::span<const FontInfo> All();
  static bool IsKnown(std::string_view name);
  // An unknown name is logged once and gives the default font.
  static const FontInfo& Get(std::string_view name);
  // Advance of one code point in em. Bold glyphs are 6% wider; outlines add their rim.
  static float Advance(const FontInfo& font, char32_t codePoint, FontStyle style);
};

}  // namespace engine
