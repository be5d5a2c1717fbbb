#pragma once
// A run of text as the renderer draws it: the raw string (rich-text tags included), the font by name,
// the style, the size in world units, the alignment about the anchor point and how its box lays it out
// (engine/text/TextLayout.h).
#include <string>

#include "engine/Color.h"

namespace engine {

// Horizontal placement of each line about the text's anchor point (a box stands on the anchor the same
// way: centred on it, starting or ending there). Lines are stacked downward and the block is centred
// vertically on the anchor.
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
  // Lines break at this width in world units (0: only where the text breaks them).
  float wrapWidth = 0;
  // The box's shrink of every size (1: none).
  float shrink = 1;
};

}  // namespace engine
