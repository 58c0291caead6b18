#include "engine/tween/internal/TweenShakes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/internal/TweenKinds.h"

namespace engine::detail::tween {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Legs of a shake or swings of a punch over its duration.
int cycles(int vibrato, double duration, int at_least) {
  const int n = static_cast<int>(std::lround(static_cast<double>(vibrato) * duration));
  return std::max(at_least, n);
}

Vector3 round3(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Where leg `segment` of a shake ends, relative to the start.
Vector3 shake_offset(Random& rnd, Cold& c, int segment, bool planar) {
  const int n = c.segments;
  if (segment >= n - 1) return Vector3(0.0f);  // the last leg returns home
  Vector3 dir;
  if (segment == 0) {
    if (planar) {
      const float a = rnd.range(0.0f, kTwoPi);
      dir = Vector3(std::cos(a), std::sin(a), 0.0f);
    } else {
      const float z = rnd.range(-1.0f, 1.0f);
      const float a = rnd.range(0.0f, kTwoPi);
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = Vector3(r * std::cos(a), r * std::sin(a), z);
    }
  } else {
    // Roughly back the way it came, turned by up to `randomness` degrees.
    const float a = rnd.range(-c.randomness, c.randomness) * kDeg2Rad;
    const Vector3 back = -c.dir;
    if (planar) {
      dir = Vector3(back.x * std::cos(a) - back.y * std::sin(a), back.x * std::sin(a) + back.y * std::cos(a), 0.0f);
    } else {
      const float z = rnd.range(-1.0f, 1.0f);
      const float b = rnd.range(0.0f, kTwoPi);
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      Vector3 axis = glm::cross(back, Vector3(r * std::cos(b), r * std::sin(b), z));
      if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, std::fabs(back.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
      axis = glm::normalize(axis);
      dir = back * std::cos(a) + glm::cross(axis, back) * std::sin(a);
    }
  }
  c.dir = dir;
  const float reach = c.fade_out ? static_cast<float>(n - 1 - segment) / static_cast<float>(n - 1) : 1.0f;
  return dir * Vector3(c.to) * reach;
}

}  // namespace

void shake_options(Pool& pool, std::uint32_t i, int vibrato, float randomness, bool snapping, bool fade_out) {
  Cold& c = pool.cold[i];
  c.vibrato = std::max(1, vibrato);
  c.randomness = std::clamp(randomness, 0.0f, 180.0f);
  c.fade_out = fade_out;
  if (snapping) pool.hot[i].flags |= kSnap;
}

void punch_options(Pool& pool, std::uint32_t i, int vibrato, float elasticity) {
  Cold& c = pool.cold[i];
  c.vibrato = std::max(1, vibrato);
  c.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
}

void start_shake(Pool& pool, std::uint32_t i) {
  Cold& c = pool.cold[i];
  c.from = kind_info(pool.hot[i].kind).read(c.target);
  c.segments = cycles(c.vibrato, pool.hot[i].duration, 2);
  c.segment = -1;
  c.seg_prev = c.seg_cur = Vector3(0.0f);
}

// Straight legs between random points, each leg drawn when the play reaches it, so the
// pattern follows the world's seed.
void apply_shake(Pool& pool, std::uint32_t i, float e) {
  Cold& c = pool.cold[i];
  const KindInfo& k = kind_info(pool.hot[i].kind);
  const bool planar = k.all == 0x3;
  Vector3 v(c.from);
  if (e < 1.0f) {
    const float s = std::max(0.0f, e) * static_cast<float>(c.segments);
    const int j = std::min(static_cast<int>(s), c.segments - 1);
    const float u = s - static_cast<float>(j);
    if (j < c.segment) {  // played again from the start: a fresh pattern
      c.segment = -1;
      c.seg_cur = Vector3(0.0f);
    }
    while (c.segment < j) {
      c.seg_prev = c.seg_cur;
      ++c.segment;
      c.seg_cur = shake_offset(pool.world.random(), c, c.segment, planar);
    }
    v += c.seg_prev + (c.seg_cur - c.seg_prev) * u;
    if (pool.hot[i].flags & kSnap) v = round3(v);
  }
  k.write(c.target, Vector4(v, 0.0f));
}

void start_punch(Pool& pool, std::uint32_t i) {
  Cold& c = pool.cold[i];
  c.from = kind_info(pool.hot[i].kind).read(c.target);
  c.segments = cycles(c.vibrato, pool.hot[i].duration, 1);
}

// A sine swing inside a linearly closing envelope; swings back past the start are scaled by
// the elasticity.
void apply_punch(Pool& pool, std::uint32_t i, float e) {
  Cold& c = pool.cold[i];
  Vector3 off(0.0f);
  if (e > 0.0f && e < 1.0f) {
    float wave = std::sin(kTwoPi * static_cast<float>(c.segments) * e);
    if (wave < 0.0f) wave *= c.elasticity;
    off = Vector3(c.to) * ((1.0f - e) * wave);
  }
  kind_info(pool.hot[i].kind).write(c.target, Vector4(Vector3(c.from) + off, 0.0f));
}

}  // namespace engine::detail::tween
