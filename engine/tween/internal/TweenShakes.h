#pragma once
// Private to engine/tween: shakes and punches, the tweens that wander around their start value
// and come back to it.
#include <cstdint>

#include "engine/tween/internal/TweenPool.h"

namespace engine::detail::tween {

// Options of a shake or punch just made (vibrato at least 1, randomness 0..180 degrees,
// elasticity 0..1).
void shake_options(Pool& pool, std::uint32_t i, int vibrato, float randomness, bool snapping, bool fade_out);
void punch_options(Pool& pool, std::uint32_t i, int vibrato, float elasticity);

void start_shake(Pool& pool, std::uint32_t i);
void apply_shake(Pool& pool, std::uint32_t i, float e);
void start_punch(Pool& pool, std::uint32_t i);
void apply_punch(Pool& pool, std::uint32_t i, float e);

}  // namespace engine::detail::tween
