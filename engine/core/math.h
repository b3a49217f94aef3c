/*
 * Small value types for vectors, rotations, matrices, rays, rectangles and colours, shared by code
 * that places and draws things. Angles are given in degrees and turned into radians inside. Quat
 * carries a rotation, which Mat4::trs() combines with a position and a scale; the default Quat and
 * Mat4 leave what they transform unchanged. Equality, where a type has it, is exact, with no
 * tolerance for rounding.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr bool operator==(const Vec3&) const = default;
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float length() const { return std::sqrt(dot(*this)); }
  // A zero vector stays zero instead of becoming NaN through a division by 0.
  Vec3 normalized() const {
    float l = length();
    return l > 0 ? *this / l : Vec3{};
  }
  constexpr Vec2 xy() const { return {x, y}; }
};

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec3 xyz() const { return {x, y, z}; }
};

// Unit quaternion rotation.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat axisAngle(Vec3 axis, float degrees) {
    Vec3 a = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about Z gives z and w of about 0.7071 each.
    float h = degrees * kDegToRad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Applied as Z, then X, then Y (the convention of Euler angles in the scene).
  static Quat euler(Vec3 degrees) {
    return axisAngle({0, 1, 0}, degrees.y) * axisAngle({1, 0, 0}, degrees.x) * axisAngle({0, 0, 1}, degrees.z);
  }
  // The product applies o first, then this rotation, so the order of the factors matters.
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Negating the vector part is the inverse only at unit length; nothing here divides by the
  // length.
  constexpr Quat inverse() const { return {-x, -y, -z, w}; }
  // Rotates with two cross products instead of a matrix, and relies on unit length too. For 90
  // degrees about Z and v = (1, 0, 0), t is (0, 1.414, 0), t * w adds (0, 1, 0), u.cross(t) adds
  // (-1, 0, 0), and the result is (0, 1, 0).
  constexpr Vec3 rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
  }
  // Euler angles in degrees, each in [0, 360), inverse of euler().
  Vec3 toEuler() const;
  // A quaternion and its negation are the same rotation but compare as different.
  constexpr bool operator==(const Quat&) const = default;
};

// Column-major 4x4 matrix: m[column][row].
struct Mat4 {
  // Each inner brace is a column, so the translation sits in m[3][0] to m[3][2].
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 identity() { return {}; }
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 transformPoint(Vec3 p) const;   // with perspective divide
  Vec3 transformVector(Vec3 v) const;  // no translation
  Mat4 inverse() const;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  constexpr Vec3 at(float distance) const { return origin + direction * distance; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // The left and top-or-bottom start edges count as inside and the far edges do not, so a point on
  // the border of two adjoining rectangles is in one of them, and an empty rectangle contains
  // nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Colours as floats in 0..1, straight (not premultiplied) alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// t is not limited to 0..1; lerp(10, 20, 1.5) gives 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
