#pragma once
// A 2x3 affine map of the plane: (x, y) -> (a x + c y + tx, b x + d y + ty). Carries a drawable's
// local rectangle to world units, and world units to an image's pixels.
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // The transform's local x, y plane as it lands on the world's x, y (z dropped).
  static Affine2 Of(const Transform& transform) {
    const Vec3 o = transform.TransformPoint({0, 0, 0});
    const Vec3 x = transform.TransformPoint({1, 0, 0}) - o;
    const Vec3 y = transform.TransformPoint({0, 1, 0}) - o;
    return {x.x, x.y, y.x, y.y, o.x, o.y};
  }

  constexpr Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This after `inner`: (this * inner)(p) == this(inner(p)).
  constexpr Affine2 operator*(const Affine2& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  // A flat map (determinant 0) inverts to all zeros, which draws nothing.
  Affine2 Inverse() const {
    const float det = Determinant();
    if (!(std::fabs(det) > 1e-12f)) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
};

}  // namespace engine
