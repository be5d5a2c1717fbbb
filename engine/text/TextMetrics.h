#pragma once
// Text measurement from the fixed advance table (engine/text/FontTable.h): the width of a line is the
// sum of its glyphs' advances times their size (rich-text size tags included); a text's preferred
// width is its widest line, its preferred height the sum of its lines' largest sizes times the line
// spacing.
#include <string_view>

#include "engine/Math.h"
#include "engine/render/TextRun.h"
#include "engine/text/FontTable.h"
#include "engine/text/RichText.h"

namespace engine {

struct TextMetrics {
  static constexpr float kLineSpacing = 1.2f;

  static float LineWidth(const RichText::Line& line, const FontInfo& font, FontStyle style);
  // (preferred width, preferred height) in the text's own units.
  static Vec2 PreferredSize(std::string_view text, std::string_view font, FontStyle style, float size);
  static float PreferredWidth(std::string_view text, std::string_view font, FontStyle style, float size) {
    return PreferredSize(text, font, style, size).x;
  }
};

}  // namespace engine
