/*
 * Works from target pixels back into the picture: Paint builds the projective map from the unit
 * square to the four corners, inverts it, then takes each pixel centre in the clipped bounding box
 * to (u, v), samples the source rectangle there, tints the texel and blends it over the target.
 * Degenerate shapes and fully transparent tints leave the target untouched. Nothing is kept
 * between calls.
 */
#include "engine/render/QuadPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TexelSampling.h"

namespace engine {

using namespace sampling;

void QuadPainter::Paint(Texture2D& target, const QuadPaint& p) {
  if (!p.texture || p.source.width <= 0 || p.source.height <= 0 || p.clip.empty()) return;
  const Tint tint = MakeTint(p.tint);
  if (tint.a == 0) return;
  // The homography from the unit square onto the corners (u right, v up), then its inverse.
  const Vec2* q = p.corners;
  const double dx1 = q[1].x - q[2].x, dx2 = q[3].x - q[2].x, dx3 = q[0].x - q[1].x + q[2].x - q[3].x;
  const double dy1 = q[1].y - q[2].y, dy2 = q[3].y - q[2].y, dy3 = q[0].y - q[1].y + q[2].y - q[3].y;
  const double den = dx1 * dy2 - dx2 * dy1;
  // Zero when corners 1, 2 and 3 lie on one line, which leaves no map to solve. A NaN corner
  // passes this test and is stopped by the finite check below.
  if (std::fabs(den) < 1e-12) return;
  const double g = (dx3 * dy2 - dx2 * dy3) / den, h = (dx1 * dy3 - dx3 * dy1) / den;
  const double m[3][3] = {{q[1].x - q[0].x + g * q[1].x, q[3].x - q[0].x + h * q[3].x, q[0].x},
                          {q[1].y - q[0].y + g * q[1].y, q[3].y - q[0].y + h * q[3].y, q[0].y},
                          {g, h, 1}};
  // The adjugate, left undivided by the determinant because that factor cancels in the division by
  // w. For a 10 x 10 square at the origin, xc = 2.5 gives 25 / 100, so u = 0.25.
  const double inv[3][3] = {{m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2],
                             m[0][1] * m[1][2] - m[0][2] * m[1][1]},
                            {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
                             m[0][2] * m[1][0] - m[0][0] * m[1][2]},
                            {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
                             m[0][0] * m[1][1] - m[0][1] * m[1][0]}};
  float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(q[i].x) || !std::isfinite(q[i].y)) return;
    minX = std::min(minX, q[i].x), maxX = std::max(maxX, q[i].x);
    minY = std::min(minY, q[i].y), maxY = std::max(maxY, q[i].y);
  }
  PixelRect box{static_cast<int>(std::floor(std::max(minX, -kFar))), static_cast<int>(std::floor(std::max(minY, -kFar))),
                static_cast<int>(std::ceil(std::min(maxX, kFar))), static_cast<int>(std::ceil(std::min(maxY, kFar)))};
  // The clip must lie inside the target, as the row writes below are not bounds-checked again.
  box = box.Intersect(p.clip);
  if (box.empty()) return;
  const std::uint32_t* texels = p.texture->data();
  const int stride = p.texture->width();
  const int sx0 = p.source.x, sx1 = p.source.x + p.source.width - 1;
  const int sy0 = p.source.y, sy1 = p.source.y + p.source.height - 1;
  std::uint32_t* pixels = target.data();
  for (int y = box.y0; y < box.y1; ++y) {
    const double yc = y + 0.5;
    std::uint32_t* out = pixels + static_cast<std::size_t>(y) * target.width();
    for (int x = box.x0; x < box.x1; ++x) {
      const double xc = x + 0.5;
      const double w = inv[2][0] * xc + inv[2][1] * yc + inv[2][2];
      if (std::fabs(w) < 1e-12) continue;
      const double u = (inv[0][0] * xc + inv[0][1] * yc + inv[0][2]) / w;
      const double v = (inv[1][0] * xc + inv[1][1] * yc + inv[1][2]) / w;
      if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) continue;
      // Texel centres sit at half coordinates, hence the 0.5: with a source 4 wide at x = 0, u =
      // 0.125 lands exactly on texel 0.
      std::uint64_t texel = Sample(texels, stride, sx0, sx1, sy0, sy1,
                                   Fixed(static_cast<float>(p.source.x + u * p.source.width - 0.5)),
                                   Fixed(static_cast<float>(p.source.y + v * p.source.height - 0.5)));
      if (!tint.white) texel = Tinted(texel, tint);
      Over(out[x], texel);
    }
  }
}

}  // namespace engine
