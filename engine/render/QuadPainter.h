#pragma once
// Paints a picture on a four-cornered shape in pixels (a flat quad as a camera sees it): corners are the
// picture's bottom-left, bottom-right, top-right and top-left, perspective-correct between them, sampled
// and blended as PicturePainter does.
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/render/PicturePainter.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct QuadPaint {
  const Texture2D* texture = nullptr;
  RectInt source;
  Vec2 corners[4];
  Color tint = Color::White();
  PixelRect clip;
};

struct QuadPainter {
  static void Paint(Texture2D& target, const QuadPaint& paint);
};

}  // namespace engine
