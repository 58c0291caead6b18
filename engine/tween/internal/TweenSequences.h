#pragma once
// Private to engine/tween: sequences, tweens and callbacks laid out on one time line.
#include <cstdint>

#include "engine/tween/Tween.h"
#include "engine/tween/internal/TweenPool.h"

namespace engine::detail::tween {

// Puts a step (child) or a callback (child kNone) on sequence seq's time line at `at`; refused
// with a warning once the sequence has started, or for a step that has started or already
// belongs to a sequence. `appended` makes it the step a later join starts with.
void seq_add(Pool& pool, std::uint32_t seq, std::uint32_t seq_gen, double at, std::uint32_t child,
             std::uint32_t child_gen, TweenCallback fn, bool appended);
// Shifts everything on the time line later by `seconds`.
void seq_shift(Pool& pool, std::uint32_t seq, double seconds);

// Delay plus every play of tween i.
double span(const Pool& pool, std::uint32_t i);
// One play of sequence i: fixed once it starts, until then from the steps added so far.
double sequence_length(const Pool& pool, std::uint32_t i);

void start_sequence(Pool& pool, std::uint32_t i);
// Finishes the plays before play k, then moves to p (0..1) of play k.
void seq_advance(Pool& pool, std::uint32_t i, std::int64_t k, double p);
// Puts a step back to its start value, without callbacks.
void seq_rewind_step(Pool& pool, std::uint32_t i);

}  // namespace engine::detail::tween
