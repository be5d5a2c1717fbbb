#pragma once
// Lines of a text inside its box, as the text's settings ask: word wrapping at the box width and
// shrinking the size (down to a floor) until the text fits the box. Measured with the advance table
// (TextMetrics), so what a screen measures is what the renderer draws.
//
// Wrapping breaks at spaces, and between the characters of wide scripts (Chinese, Japanese), never
// before their closing marks (。，！？ ...). A word wider than the box is broken where it overflows.
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/TextRun.h"
#include "engine/text/FontTable.h"
#include "engine/text/RichText.h"

namespace engine {

struct TextBox {
  Vec2 size{0, 0};
  bool wrap = false;
  bool autoSize = false;
  // The smallest size shrinking goes to.
  float minSize = 0;
};

struct TextLayout {
  // The text's lines at `size` times `shrink` (size tags included), wrapped at `wrapWidth` when it is
  // above 0.
  static std::vector<RichText::Line> Lines(std::string_view text, Color color, std::string_view font, FontStyle style,
                                           float size, float wrapWidth, float shrink = 1);
  static std::vector<RichText::Line> Wrap(const std::vector<RichText::Line>& lines, const FontInfo& font,
                                          FontStyle style, float width);
  // (widest line, sum of the line heights).
  static Vec2 Extent(const std::vector<RichText::Line>& lines, const FontInfo& font, FontStyle style);
  // The size the text is drawn at in `box`: `size` itself unless the box shrinks it, then the largest size
  // (to a hundredth) at or above the floor whose lines fit the box.
  static float FitSize(std::string_view text, std::string_view font, FontStyle style, float size, const TextBox& box);
  static bool Fits(Vec2 extent, Vec2 box);
};

}  // namespace engine
