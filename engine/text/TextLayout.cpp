/*
 * Breaks rich-text lines at a box width, adds up their extent and searches for the largest font
 * size that fits a box. Text goes from RichText::Layout through Scaled to Wrap, so breaks are
 * chosen at the final size. WrapLine flattens a line to glyphs and picks the break points, and Cut
 * rebuilds spans from each range. FitSize runs the same scale, wrap and measure steps for each
 * size it tries, so Lines called with shrink = fitted / size and the same wrap width breaks at the
 * same places.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextMetrics.h"

namespace engine {
namespace {

// Measuring sums floats: a text that fills its box exactly still fits.
constexpr float kSlack = 0.01f;

// Hangul syllables (U+AC00 to U+D7A3) fall outside these ranges, so Korean text breaks at spaces
// only.
bool IsWideScript(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

// Marks that stay with the character before them.
bool IsClosingMark(char32_t c) {
  static constexpr std::u32string_view kMarks = U"、。，．！？：；）」』】〉》〕｝…‥・ー～.,!?:;)]}%'\"";
  return kMarks.find(c) != std::u32string_view::npos;
}

// Marks that stay with the character after them.
bool IsOpeningMark(char32_t c) {
  static constexpr std::u32string_view kMarks = U"（「『【〈《〔｛([{";
  return kMarks.find(c) != std::u32string_view::npos;
}

// One character with the index of the span it came from and its advance already multiplied by that
// span's size.
struct Glyph {
  char32_t c;
  std::size_t span;
  float width;
};

// Rebuilds the half-open glyph range [from, to) as a line. Neighbouring glyphs of equal colour and
// size share one span, even when they came from different ones.
RichText::Line Cut(const RichText::Line& line, const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
  RichText::Line out;
  bool sized = false;
  for (std::size_t i = from; i < to; ++i) {
    const RichText::Span& span = line.spans[glyphs[i].span];
    if (out.spans.empty() || !(out.spans.back().color == span.color) || out.spans.back().size != span.size)
      out.spans.push_back({{}, span.color, span.size});
    out.spans.back().text.push_back(glyphs[i].c);
    out.maxSize = sized ? std::max(out.maxSize, span.size) : span.size;
    sized = true;
  }
  // An empty range keeps the source line's size, so a blank line still adds its height in Extent.
  if (!sized) out.maxSize = line.maxSize;
  return out;
}

// Greedy wrap that remembers the last allowed break while adding widths. With glyphs 1 wide and a
// box of 3, "ab cd" overflows at 'c', is cut at the space (2) and resumes at 3, giving "ab" and
// "cd".
void WrapLine(const RichText::Line& line, const FontInfo& font, FontStyle style, float width,
              std::vector<RichText::Line>& out) {
  std::vector<Glyph> glyphs;
  for (std::size_t s = 0; s < line.spans.size(); ++s)
    for (char32_t c : line.spans[s].text)
      glyphs.push_back({c, s, FontTable::Advance(font, c, style) * line.spans[s].size});
  const std::size_t n = glyphs.size();
  std::size_t start = 0;
  while (true) {
    // The last place this line may end (exclusive) and where the next then starts.
    std::size_t cutEnd = start, nextStart = start;
    float used = 0;
    std::size_t i = start;
    for (; i < n; ++i) {
      const char32_t c = glyphs[i].c;
      if (c == ' ' || c == 0x3000) {
        cutEnd = i;
        nextStart = i + 1;
        used += glyphs[i].width;
        continue;  // a space at the end of a line takes no room
      }
      if (i > start) {
        const char32_t before = glyphs[i - 1].c;
        // One wide neighbour is enough to allow a break. Between a space and a wide glyph this
        // moves the cut past the space, and the trim below takes it off again.
        if ((IsWideScript(c) || IsWideScript(before)) && !IsClosingMark(c) && !IsOpeningMark(before)) {
          cutEnd = i;
          nextStart = i;
        }
      }
      // The test on i > start puts at least one glyph on each line; without it a glyph wider than
      // the box would loop forever.
      if (used + glyphs[i].width > width + kSlack && i > start) {
        if (cutEnd <= start) {  // one word wider than the box
          cutEnd = i;
          nextStart = i;
        }
        break;
      }
      used += glyphs[i].width;
    }
    if (i >= n) {
      out.push_back(Cut(line, glyphs, start, n));
      return;
    }
    // Spaces the line ends on go with the break.
    while (cutEnd > start && (glyphs[cutEnd - 1].c == ' ' || glyphs[cutEnd - 1].c == 0x3000)) --cutEnd;
    out.push_back(Cut(line, glyphs, start, cutEnd));
    start = nextStart;
    while (start < n && (glyphs[start].c == ' ' || glyphs[start].c == 0x3000)) ++start;
    if (start >= n) return;
  }
}

std::vector<RichText::Line> Scaled(std::vector<RichText::Line> lines, float factor) {
  if (factor == 1) return lines;
  for (RichText::Line& line : lines) {
    line.maxSize *= factor;
    for (RichText::Span& span : line.spans) span.size *= factor;
  }
  return lines;
}

}  // namespace

std::vector<RichText::Line> TextLayout::Wrap(const std::vector<RichText::Line>& lines, const FontInfo& font,
                                             FontStyle style, float width) {
  if (!(width > 0)) return lines;
  std::vector<RichText::Line> out;
  for (const RichText::Line& line : lines) WrapLine(line, font, style, width, out);
  return out;
}

std::vector<RichText::Line> TextLayout::Lines(std::string_view text, Color color, std::string_view fontName,
                                              FontStyle style, float size, float wrapWidth, float shrink) {
  std::vector<RichText::Line> lines = Scaled(RichText::Layout(text, color, size), shrink);
  if (wrapWidth > 0) lines = Wrap(lines, FontTable::Get(fontName), style, wrapWidth);
  return lines;
}

Vec2 TextLayout::Extent(const std::vector<RichText::Line>& lines, const FontInfo& font, FontStyle style) {
  Vec2 extent{0, 0};
  for (const RichText::Line& line : lines) {
    extent.x = std::max(extent.x, TextMetrics::LineWidth(line, font, style));
    extent.y += line.maxSize * TextMetrics::kLineSpacing;
  }
  return extent;
}

// A box height of 0 or less means the height is unlimited; the width has no such exception.
bool TextLayout::Fits(Vec2 extent, Vec2 box) {
  return extent.x <= box.x + kSlack && (box.y <= 0 || extent.y <= box.y + kSlack);
}

float TextLayout::FitSize(std::string_view text, std::string_view fontName, FontStyle style, float size,
                          const TextBox& box) {
  if (!box.autoSize || text.empty() || !(size > 0) || !(box.size.x > 0)) return size;
  const FontInfo& font = FontTable::Get(fontName);
  // Laid out once at the full size; a smaller size scales every span, size tags included.
  const std::vector<RichText::Line> base = RichText::Layout(text, Color::White(), size);
  // Scales from the untouched base each time, so rounding does not build up over the search. At
  // size 40, trying 20 halves every span: a 60 span becomes 30.
  const auto fitsAt = [&](float s) {
    std::vector<RichText::Line> lines = Scaled(base, s / size);
    if (box.wrap) lines = Wrap(lines, font, style, box.size.x);
    return Fits(Extent(lines, font, style), box.size);
  };
  if (fitsAt(size)) return size;
  // A floor above the size is pulled down to it, so shrinking can't enlarge the text.
  const float floor = std::clamp(box.minSize, 0.0f, size);
  // Without a positive floor the text keeps its full size, even if it overflows. With one that is
  // still too large, the floor wins and the text overflows.
  if (floor <= 0 || !fitsAt(floor)) return floor > 0 ? floor : size;
  // Fitting is near monotonic in the size; halving finds the largest size that fits.
  float low = floor, high = size;
  // low has fitted and high has not at every step, so returning low gives a size that was tested.
  // From 10 to 40 this takes 12 halvings.
  while (high - low > 0.01f) {
    const float mid = 0.5f * (low + high);
    (fitsAt(mid) ? low : high) = mid;
  }
  return low;
}

}  // namespace engine
