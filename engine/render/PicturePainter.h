#pragma once
// Paints one picture onto an RGBA image: its premultiplied texels sampled bilinearly (taps kept
// inside the picture's part of the file), times a tint, over what is there (premultiplied
// source-over), through any affine placement (scale, rotation, mirror), cut by a pixel rectangle.
// A sliced picture keeps its corners at their size and stretches the edges and the middle; a fill
// shows the part of the picture its amount covers.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class DrawFill { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  PixelRect Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

struct PicturePaint {
  const Texture2D* texture = nullptr;
  RectInt source;  // the picture's texels in the texture (rows from the bottom)
  // The picture's rectangle [0, size.x] x [0, size.y] (local units, from its bottom-left) to pixels.
  Affine2 toPixel;
  Vec2 size;
  // 9-slice borders: left, bottom, right, top, in local units and in texels; zeros stretch.
  float border[4] = {0, 0, 0, 0};
  float texelBorder[4] = {0, 0, 0, 0};
  DrawFill fill = DrawFill::None;
  float fillAmount = 1;
  Color tint = Color::White();
  PixelRect clip;  // within the image
};

struct PicturePainter {
  static void Paint(Texture2D& target, const PicturePaint& paint);
};

}  // namespace engine
