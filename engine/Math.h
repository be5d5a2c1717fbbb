/*
 * Plain value types for positions and rotations, with arithmetic that returns new values; the
 * compound += and -= on Vec3 are built on it. Rotations are made from angles in degrees through
 * Euler, combined by multiplying, and applied by multiplying a Quaternion with a Vec3. The
 * rotation code takes unit quaternions for granted and does not renormalize. The scalar helpers at
 * the end mirror the vector ones, but the scalar Lerp clamps its fraction and Vec3::Lerp does not.
 */
#pragma once
// Small vector and rotation types. Depth is z: the cameras look along +z, so a smaller z is in front.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 passes wherever a Vec3 is taken; its depth becomes 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    const float m = Magnitude();
    // A length of 1e-8 or less gives the zero vector rather than a division by almost nothing, so
    // the result is not always of length 1.
    return m > 1e-8f ? *this / m : Vec3{};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // Moves `current` toward `target` by at most `maxDelta`, never past it.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDelta || distance < 1e-8f) return target;
    // From (0, 0, 0) toward (3, 4, 0) with maxDelta 2 the distance is 5, giving (1.2, 1.6, 0).
    return current + delta / distance * maxDelta;
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion identity() { return {}; }
  // Rotation by Euler angles in degrees, applied z, then x, then y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    const float cx = std::cos(xDeg * kDeg2Rad * 0.5f), sx = std::sin(xDeg * kDeg2Rad * 0.5f);
    const float cy = std::cos(yDeg * kDeg2Rad * 0.5f), sy = std::sin(yDeg * kDeg2Rad * 0.5f);
    const float cz = std::cos(zDeg * kDeg2Rad * 0.5f), sz = std::sin(zDeg * kDeg2Rad * 0.5f);
    // The rightmost factor turns a vector first, so the factors stand in reverse of the order
    // applied.
    return Quaternion{0, sy, 0, cy} * Quaternion{sx, 0, 0, cx} * Quaternion{0, 0, sz, cz};
  }
  static Quaternion AngleAxisZ(float deg) { return Euler(0, 0, deg); }
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Gives q * v * inverse(q) with two cross products, but only for a unit quaternion; another
  // length would distort the vector.
  Vec3 operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // The conjugate, which undoes the rotation only at unit length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // The z angle in degrees in [0, 360), for rotations about z.
  float ZAngle() const {
    // For Euler(0, 0, -90), z is about -0.707 and w 0.707, so atan2(-1, 0) gives -90, which
    // becomes 270.
    float angle = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    if (angle < 0) angle += 360.0f;
    return angle;
  }
  // Compares components exactly: q and its negation turn vectors alike yet are unequal.
  bool operator==(const Quaternion&) const = default;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
