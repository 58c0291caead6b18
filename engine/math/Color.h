/*
 * Holds a colour as a plain value of four floats, with arithmetic that treats alpha like the other
 * channels and conversions to and from Vector4 that keep the order r, g, b, a.
 */
#pragma once
#include "engine/math/Math.h"

namespace engine {

// An RGBA colour with components in 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;
  Vector4 vec() const { return {r, g, b, a}; }
  static constexpr Color from(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  // The result is not clamped, so k = 2 turns 0.8 into 1.6.
  friend constexpr Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  static Color lerp(const Color& x, const Color& y, float t) {
    // Keeps the result between x and y: t = 1.5 gives y.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
