/*
 * Evaluates a gradient from two independent key tracks, one for colour and one for alpha. Setting
 * the keys clamps and sorts them, and the shared sampler relies on that order when it scans for
 * the first key at or after t.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
// Value of a sorted key track at t; `value` reads a key's payload as a Vector4.
template <class Key, class Read>
Vector4 sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Read value) {
  // Needs at least one key; evaluate() skips empty tracks.
  if (t <= keys.front().time) return value(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& b = keys[i];
    // Of two keys at 0.5, t = 0.5 stops at the first, while a t just above it blends from the
    // second.
    if (t > b.time) continue;
    if (mode == Gradient::Mode::Fixed) return value(b);
    const Key& a = keys[i - 1];
    const float span = b.time - a.time;
    // With keys at 0.2 and 0.6, t = 0.3 gives u = 0.25.
    const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    return value(a) + (value(b) - value(a)) * u;
  }
  return value(keys.back());
}
}  // namespace

Gradient::Gradient(std::vector<ColorKey> color_keys, std::vector<AlphaKey> alpha_keys, Mode m) : mode(m) {
  set_keys(std::move(color_keys), std::move(alpha_keys));
}

void Gradient::set_keys(std::vector<ColorKey> color_keys, std::vector<AlphaKey> alpha_keys) {
  // Clamping comes before sorting, so keys given at 1.5 and 1.2 both become 1 and stay in that
  // order.
  for (auto& k : color_keys) k.time = Mathf::clamp01(k.time);
  for (auto& k : alpha_keys) k.time = Mathf::clamp01(k.time);
  // Stable, so keys at the same time keep their given order (a hard step).
  std::stable_sort(color_keys.begin(), color_keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alpha_keys.begin(), alpha_keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  color_keys_ = std::move(color_keys);
  alpha_keys_ = std::move(alpha_keys);
}

Color Gradient::evaluate(float t) const {
  t = Mathf::clamp01(t);
  Vector4 rgb(1.0f);
  if (!color_keys_.empty())
    rgb = sample(color_keys_, t, mode, [](const ColorKey& k) { return Vector4(k.color.r, k.color.g, k.color.b, 0.0f); });
  float a = 1.0f;
  if (!alpha_keys_.empty())
    a = sample(alpha_keys_, t, mode, [](const AlphaKey& k) { return Vector4(k.alpha, 0.0f, 0.0f, 0.0f); }).x;
  return {rgb.x, rgb.y, rgb.z, a};
}

}  // namespace engine
