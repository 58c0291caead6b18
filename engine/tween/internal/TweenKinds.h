#pragma once
// Private to engine/tween: what each kind of tween reads from its target and writes to it.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/internal/TweenPool.h"

namespace engine::detail::tween {

// One row per kind, indexed by the kind itself.
struct KindInfo {
  Kind kind;
  // Takes the start value when the delay has run out.
  void (*start)(Pool&, std::uint32_t);
  // Sets the target to the value at eased progress e (0 start, 1 end, beyond for overshoot).
  void (*apply)(Pool&, std::uint32_t, float e);
  // The target's value as up to four numbers, and its write back; null for kinds that keep
  // their value elsewhere (floats, rotations, sequences).
  Vector4 (*read)(const void* target);
  void (*write)(void* target, const Vector4& v);
  // The components the target has: a tween driving all of them need not read the others first,
  // and a shake of a two-component target stays in its plane.
  std::uint8_t all;
  Ease ease;  // unless told otherwise
};

extern const KindInfo kKinds[kKindCount];
inline const KindInfo& kind_info(Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

inline void apply(Pool& pool, std::uint32_t i, float e) { kind_info(pool.hot[i].kind).apply(pool, i, e); }

// Exact at both ends, so a finished tween leaves precisely its end value.
inline float lerp(float a, float b, float e) {
  if (e == 1.0f) return b;
  if (e == 0.0f) return a;
  return a + (b - a) * e;
}

}  // namespace engine::detail::tween
