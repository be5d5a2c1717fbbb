#pragma once
// Inline rich-text tags, read at measure and draw time; the text itself keeps the raw string.
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>   colour (its alpha times the text's)
//   <size=500> <size=80%> <size=+4> ... </size>                   size, absolute, of the base, relative
//   <b> <i> <u> <s> and their closings                            accepted and drawn plain
//   <br> and "\n"                                                 line breaks
//   <noparse> ... </noparse>                                      literal text: no tag and no line break
//                                                                 inside it takes effect
// Anything else in angle brackets (an unknown tag, a bad value, "<3") is plain text, so remote text
// such as nicknames shows as typed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

struct RichText {
  struct Span {
    std::u32string text;
    Color color;
    float size = 0;
  };
  struct Line {
    std::vector<Span> spans;
    // The largest size on the line (the size in effect for an empty line).
    float maxSize = 0;
  };

  static std::vector<Line> Layout(std::string_view text, Color baseColor, float baseSize);
  // The visible characters only, tags removed, line breaks as "\n".
  static std::string Strip(std::string_view text);
  // Wraps text typed by someone else (nicknames, chat) so it shows exactly as typed inside tagged text:
  // nothing in it colours, sizes or breaks the line around it.
  static std::string Escape(std::string_view text);
};

}  // namespace engine
