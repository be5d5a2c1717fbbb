/*
 * Draws a picture by walking the target's pixels and mapping each back to a texel, so any turn,
 * scale or mirror leaves no holes. Paint rejects what would show nothing, cuts the picture into a
 * 3 x 3 grid at its borders, trims the grid for a linear fill and hands each remaining patch to
 * PaintPatch. That finds the rows the patch touches, has Solve narrow each row to the pixels
 * inside, then samples, tints and blends along it. Upright rows take shorter loops than turned or
 * radially filled ones.
 */
#include "engine/render/PicturePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelLanes.h"
#include "engine/render/TexelSampling.h"

namespace engine {
namespace {

using lanes::Spread;
using namespace sampling;

// One part of a (sliced) picture: a local rectangle and the texel rectangle it shows.
struct Patch {
  // The q values are local units of the picture's rectangle; u and v are texels of the whole
  // texture.
  float qx0, qy0, qx1, qy1;
  float u0, v0, u1, v1;
};

// The pixel indices [from, to) of a row whose local coordinate q(px) = start + px * step lies in
// [lo, hi). Works on the whole row when step is 0 and start is inside.
void Solve(float start, float step, float lo, float hi, int& from, int& to) {
  // With no step the coordinate is the same along the row, so the row is kept whole or emptied.
  if (std::fabs(step) < 1e-9f) {
    if (!(start >= lo && start < hi)) to = from;
    return;
  }
  // A small step can give a huge quotient, so it is bounded before the cast to int.
  float t1 = std::clamp((lo - start) / step, -kFar, kFar);
  float t2 = std::clamp((hi - start) / step, -kFar, kFar);
  int a, b;
  if (step > 0) {
    // The low end counts as inside and the high end does not, so patches sharing an edge do not
    // both paint a pixel. With start 0.25, step 0.5 and range [1, 2), t1 is 1.5 and t2 is 3.5,
    // giving pixels 2 and 3.
    a = static_cast<int>(std::ceil(t1));
    b = static_cast<int>(std::ceil(t2));
  } else {
    // A falling coordinate meets hi first. With start 2, step -0.5 and range [0.5, 1.5), t2 is 1
    // and t1 is 3, giving pixels 2 and 3: pixel 1 sits on hi and is left out, pixel 3 sits on lo
    // and is kept.
    a = static_cast<int>(std::floor(t2)) + 1;
    b = static_cast<int>(std::floor(t1)) + 1;
  }
  from = std::max(from, a);
  to = std::min(to, b);
}

void PaintPatch(Texture2D& target, const PicturePaint& p, const Affine2& fromPixel, const Patch& patch,
                const Tint& tint) {
  // Written as a negated comparison so that a NaN size returns here too.
  if (!(patch.qx1 > patch.qx0) || !(patch.qy1 > patch.qy0)) return;
  // The patch's corners in pixels give the rows to visit.
  float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
  for (const Vec2 corner : {Vec2{patch.qx0, patch.qy0}, Vec2{patch.qx1, patch.qy0}, Vec2{patch.qx0, patch.qy1},
                            Vec2{patch.qx1, patch.qy1}}) {
    const Vec2 at = p.toPixel(corner);
    minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
    minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
  }
  if (!(minX < maxX) || !(minY < maxY)) return;
  PixelRect box{static_cast<int>(std::floor(std::max(minX, -kFar))), static_cast<int>(std::floor(std::max(minY, -kFar))),
                static_cast<int>(std::ceil(std::min(maxX, kFar))), static_cast<int>(std::ceil(std::min(maxY, kFar)))};
  // Pixels are written below without a further bounds check, so the caller's clip must lie within
  // the target.
  box = box.Intersect(p.clip);
  if (box.empty()) return;

  // Pixel to texel: local point, then the patch's linear map onto its texels.
  const float su = (patch.u1 - patch.u0) / (patch.qx1 - patch.qx0);
  const float sv = (patch.v1 - patch.v0) / (patch.qy1 - patch.qy0);
  // The offsets make the patch's corner land on its first texel: with qx0 10, u0 4 and su 2 the
  // offset is -16, and 10 * 2 - 16 is 4.
  const Affine2 toTexel =
      Affine2{su, 0, 0, sv, patch.u0 - patch.qx0 * su, patch.v0 - patch.qy0 * sv} * fromPixel;
  // Texels are 16.16 fixed point, offset by half a texel so a tap's weights fall on texel centres.
  const std::int64_t dU = Fixed(toTexel.a), dV = Fixed(toTexel.b);

  const std::uint32_t* texels = p.texture->data();
  const int stride = p.texture->width();
  // Taps are clamped to the whole source, not to the patch, so filtering at a slice's seam still
  // blends with the texels of the next slice. Both ends are inclusive.
  const int sx0 = p.source.x, sx1 = p.source.x + p.source.width - 1;
  const int sy0 = p.source.y, sy1 = p.source.y + p.source.height - 1;
  std::uint32_t* pixels = target.data();
  const int width = target.width();

  // A full radial fill hides nothing, so it skips the angle test and may use the upright loops.
  const bool radial = p.fill == DrawFill::Radial360 && p.fillAmount < 1;
  const float sweep = p.fillAmount * 2.0f * kPi;
  const Vec2 middle = p.size * 0.5f;

  for (int y = box.y0; y < box.y1; ++y) {
    const float yc = y + 0.5f;
    const Vec2 start = fromPixel({0.5f, yc});
    int from = box.x0, to = box.x1;
    Solve(start.x, fromPixel.a, patch.qx0, patch.qx1, from, to);
    Solve(start.y, fromPixel.b, patch.qy0, patch.qy1, from, to);
    if (from >= to) continue;
    // The start is worked out afresh for each row, so rounding in the fixed-point steps does not
    // build up down the picture.
    std::int64_t u = Fixed(toTexel.a * (from + 0.5f) + toTexel.c * yc + toTexel.tx - 0.5f);
    std::int64_t v = Fixed(toTexel.b * (from + 0.5f) + toTexel.d * yc + toTexel.ty - 0.5f);
    std::uint32_t* out = pixels + static_cast<std::size_t>(y) * width;
    if (dV == 0 && !radial) {
      // An upright row reads the same two texel rows throughout.
      const std::int64_t vi = v >> 16;
      const std::uint32_t* row0 = texels + static_cast<std::size_t>(std::clamp<std::int64_t>(vi, sy0, sy1)) * stride;
      const std::uint32_t* row1 = texels + static_cast<std::size_t>(std::clamp<std::int64_t>(vi + 1, sy0, sy1)) * stride;
      // The weight is the top 8 bits of the fraction: a v of 3.25 texels is 0x34000, which gives
      // row 3 and weight 64 of 256 for the row above.
      const std::uint32_t fy = static_cast<std::uint32_t>(v >> 8) & 0xFF;
      // 65536 is one whole texel in 16.16.
      if (fy == 0 && dU == 65536 && (u & 0xFFFF) == 0) {
        // One texel a pixel, on texel centres: no filtering.
        std::int64_t tx = u >> 16;
        for (int x = from; x < to; ++x, ++tx) {
          const std::uint32_t t = row0[std::clamp<std::int64_t>(tx, sx0, sx1)];
          // An opaque, untinted texel hides what is below, so it is stored without blending.
          if (tint.white && (t >> 24) == 255) {
            out[x] = t;
          } else {
            Over(out[x], tint.white ? Spread(t) : Tinted(Spread(t), tint));
          }
        }
        continue;
      }
      for (int x = from; x < to; ++x, u += dU) {
        const std::int64_t ui = u >> 16;
        const int tx0 = static_cast<int>(std::clamp<std::int64_t>(ui, sx0, sx1));
        const int tx1 = static_cast<int>(std::clamp<std::int64_t>(ui + 1, sx0, sx1));
        const std::uint32_t fx = static_cast<std::uint32_t>(u >> 8) & 0xFF;
        std::uint64_t texel = Lerp(Spread(row0[tx0]), Spread(row0[tx1]), fx);
        if (fy) texel = Lerp(texel, Lerp(Spread(row1[tx0]), Spread(row1[tx1]), fx), fy);
        if (!tint.white) texel = Tinted(texel, tint);
        Over(out[x], texel);
      }
      continue;
    }
    for (int x = from; x < to; ++x, u += dU, v += dV) {
      if (radial) {
        // Clockwise from the top, about the picture's middle.
        const Vec2 q = fromPixel({x + 0.5f, yc});
        // The arguments are swapped from the usual order so that 0 points up and angles grow to
        // the right. For an amount of 0.25 the sweep is a quarter turn; a point straight left
        // gives -90 degrees, becomes 270 and is skipped. The test is in local units, so the fill
        // turns with the picture.
        float angle = std::atan2(q.x - middle.x, q.y - middle.y);
        if (angle < 0) angle += 2.0f * kPi;
        if (angle > sweep) continue;
      }
      std::uint64_t texel = Sample(texels, stride, sx0, sx1, sy0, sy1, u, v);
      if (!tint.white) texel = Tinted(texel, tint);
      Over(out[x], texel);
    }
  }
}

// Cuts [0, length] at the two borders, shrinking them together when they do not fit.
void Cuts(float length, float first, float last, float out[4]) {
  const float sum = first + last;
  // Borders of 40 and 20 on a length of 30 are halved, cutting at 0, 20, 20 and 30, which leaves
  // no middle. Zero borders cut at 0, 0, length and length, so the middle is everything.
  const float k = sum > length && sum > 0 ? length / sum : 1.0f;
  out[0] = 0;
  out[1] = first * k;
  out[2] = length - last * k;
  out[3] = length;
}

}  // namespace

void PicturePainter::Paint(Texture2D& target, const PicturePaint& p) {
  if (!p.texture || p.source.width <= 0 || p.source.height <= 0) return;
  if (!(p.size.x > 0) || !(p.size.y > 0) || p.clip.empty()) return;
  const Tint tint = MakeTint(p.tint);
  // A tint with no alpha adds nothing to the target.
  if (tint.a == 0) return;
  const float amount = Clamp01(p.fillAmount);
  if (p.fill != DrawFill::None && amount <= 0) return;
  const Affine2 fromPixel = p.toPixel.Inverse();
  // Pixels are mapped back through the inverse, so a placement flattened to a line or point draws
  // nothing.
  if (fromPixel.Determinant() == 0) return;

  float qx[4], qy[4], ux[4], vy[4];
  Cuts(p.size.x, p.border[0], p.border[2], qx);
  Cuts(p.size.y, p.border[1], p.border[3], qy);
  const float tx0 = static_cast<float>(p.source.x), ty0 = static_cast<float>(p.source.y);
  const float tw = static_cast<float>(p.source.width), th = static_cast<float>(p.source.height);
  // The texel borders are not shrunk along with the local ones: corners squeezed by Cuts still
  // show all their texels, only smaller.
  ux[0] = tx0, ux[1] = tx0 + p.texelBorder[0], ux[2] = tx0 + tw - p.texelBorder[2], ux[3] = tx0 + tw;
  vy[0] = ty0, vy[1] = ty0 + p.texelBorder[1], vy[2] = ty0 + th - p.texelBorder[3], vy[3] = ty0 + th;
  // A linear fill keeps the part from the left or bottom edge.
  const float fillX = p.fill == DrawFill::Horizontal ? p.size.x * amount : p.size.x;
  const float fillY = p.fill == DrawFill::Vertical ? p.size.y * amount : p.size.y;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Patch patch{qx[col], qy[row], qx[col + 1], qy[row + 1], ux[col], vy[row], ux[col + 1], vy[row + 1]};
      // Empty patches are dropped before the divisions below.
      if (!(patch.qx1 > patch.qx0) || !(patch.qy1 > patch.qy0)) continue;
      if (patch.qx1 > fillX) {
        if (patch.qx0 >= fillX) continue;
        // The texels are cut in the same proportion, so a fill uncovers the picture instead of
        // squeezing it. A patch 100 wide showing texels 0 to 40, filled to 25, ends at texel 10.
        // This must precede the change to qx1, which it divides by.
        patch.u1 = patch.u0 + (patch.u1 - patch.u0) * (fillX - patch.qx0) / (patch.qx1 - patch.qx0);
        patch.qx1 = fillX;
      }
      if (patch.qy1 > fillY) {
        if (patch.qy0 >= fillY) continue;
        patch.v1 = patch.v0 + (patch.v1 - patch.v0) * (fillY - patch.qy0) / (patch.qy1 - patch.qy0);
        patch.qy1 = fillY;
      }
      PaintPatch(target, p, fromPixel, patch, tint);
    }
  }
}

}  // namespace engine
