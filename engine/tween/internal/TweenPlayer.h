#pragma once
// Private to engine/tween: moving tweens along their clocks.
#include <cstdint>

#include "engine/tween/internal/TweenPool.h"

namespace engine::detail::tween {

// One frame: tweens made before this frame join, every running one moves by its clock's delta,
// ended ones give their slots back.
void update(Pool& pool);
// Moves tween i to time t of its life (delay included); with force_end straight to its end.
void evaluate(Pool& pool, std::uint32_t i, double t, bool force_end);
// Ends tween i; with `complete` it first jumps to its end and calls on-complete.
void kill_slot(Pool& pool, std::uint32_t i, bool complete);

}  // namespace engine::detail::tween
