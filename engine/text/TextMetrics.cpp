/*
 * Adds glyph advances into line widths, and line widths and heights into a text's size, without
 * wrapping or shrinking.
 */
#include "engine/text/TextMetrics.h"

#include <algorithm>

namespace engine {

float TextMetrics::LineWidth(const RichText::Line& line, const FontInfo& font, FontStyle style) {
  float width = 0;
  for (const RichText::Span& span : line.spans) {
    // Advances are per unit of size, so the span's sum is scaled once: 0.5 + 0.6 at size 20 gives
    // 22.
    float em = 0;
    for (char32_t c : span.text) em += FontTable::Advance(font, c, style);
    width += em * span.size;
  }
  return width;
}

Vec2 TextMetrics::PreferredSize(std::string_view text, std::string_view fontName, FontStyle style, float size) {
  if (text.empty()) return {0, 0};
  const FontInfo& font = FontTable::Get(fontName);
  float width = 0;
  float height = 0;
  for (const RichText::Line& line : RichText::Layout(text, Color::White(), size)) {
    width = std::max(width, LineWidth(line, font, style));
    height += line.maxSize * kLineSpacing;
  }
  return {width, height};
}

}  // namespace engine
