#pragma once
// A run of text as the renderer draws it: the raw string (rich-text tags included), the font by name,
// the style, the size in world units and the alignment about the anchor point.
#include <string>

#include "engine/Color.h"

namespace engine {

// Horizontal placement of each line about the text's anchor point. Lines are stacked downward and the
// block is centred vertically on the anchor.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

enum class FontStyle { Normal = 0, Bold = 1 };

struct TextRun {
  std::string text;
  std::string font = "Souses";
  FontStyle style = FontStyle::Normal;
  // Height of one line in world units (the em size).
  float size = 36.0f;
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
