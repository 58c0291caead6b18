/*
 * Turns linear progress into eased progress without keeping any state. ease_curve settles both
 * ends first and then picks a formula, so the formulas and helpers see only values strictly
 * between 0 and 1. Back and elastic curves leave the 0 to 1 range on the way, so callers must
 * accept overshoot.
 */
#pragma once
// Private to engine/tween: the ease curves, inline. `engine::ease` is the public face.
#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine::detail::tween {

namespace ease_detail {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// The in-out form halves each side, so it needs a larger constant to keep the overshoot near 10
// percent.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1. Since n equals d squared, the first reaches exactly 1 at t = 1/d,
// and the second starts there at 0.25 + 0.75 = 1.
[[gnu::always_inline]] inline float out_bounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

[[gnu::always_inline]] inline float pow_in(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

// The second half mirrors the first: with n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
[[gnu::always_inline]] inline float in_out_pow(float t, int n) {
  if (t < 0.5f) return pow_in(2.0f * t, n) * 0.5f;
  return 1.0f - pow_in(2.0f - 2.0f * t, n) * 0.5f;
}

}  // namespace ease_detail

// The curves themselves, inline so the per-frame loop of the tweens evaluates them in place.
[[gnu::always_inline]] inline float ease_curve(Ease e, float t) {
  using namespace ease_detail;
  // Exact ends matter because some formulas miss them: InExpo would give about 0.001 at zero. lerp
  // also relies on exactly 1 to return the end value.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return in_out_pow(t, 2);
    case Ease::InCubic: return pow_in(t, 3);
    case Ease::OutCubic: return 1.0f - pow_in(1.0f - t, 3);
    case Ease::InOutCubic: return in_out_pow(t, 3);
    case Ease::InQuart: return pow_in(t, 4);
    case Ease::OutQuart: return 1.0f - pow_in(1.0f - t, 4);
    case Ease::InOutQuart: return in_out_pow(t, 4);
    case Ease::InQuint: return pow_in(t, 5);
    case Ease::OutQuint: return 1.0f - pow_in(1.0f - t, 5);
    case Ease::InOutQuint: return in_out_pow(t, 5);
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
    // Dips below zero first, to about -0.088 at t = 0.5.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
      const float v = u - 2.0f;
      return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
    }
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
      // The sine is -1 at t = 0.5, so both halves meet at 0.5.
      const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
      return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s * 0.5f : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - out_bounce(1.0f - t);
    case Ease::OutBounce: return out_bounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + out_bounce(2.0f * t - 1.0f)) * 0.5f;
  }
  // A value without a case above eases linearly.
  return t;
}

}  // namespace engine::detail::tween
