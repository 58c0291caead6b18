/*
 * Plays a time line of child tweens and callbacks, held as a linked list of entries in time order.
 * Steps go in through seq_add until the sequence starts; start_sequence then fixes the length.
 * From there seq_advance turns a play number and progress into a play head position, and seq_move
 * carries that to the steps by calling evaluate on the children, which leads back here when a
 * child is itself a sequence. Callbacks can end the sequence midway, so the loops check its state
 * before going on.
 */
#include "engine/tween/internal/TweenSequences.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/internal/TweenKinds.h"
#include "engine/tween/internal/TweenPlayer.h"

namespace engine::detail::tween {

namespace {

// Clock sums of frame deltas land a hair either side of a boundary; treat those as on it.
constexpr double kEps = 1e-9;

// Searches nested sequences to any depth; seq_add relies on it to keep a sequence from ending up
// inside itself.
bool contains(const Pool& pool, std::uint32_t seq, std::uint32_t needle) {
  if (pool.hot[seq].kind != Kind::Sequence) return false;
  for (std::uint32_t e = pool.cold[seq].first; e != kNone; e = pool.entries[e].next) {
    const Entry& en = pool.entries[e];
    if (en.child == kNone || pool.gens[en.child] != en.child_gen) continue;
    if (en.child == needle || contains(pool, en.child, needle)) return true;
  }
  return false;
}

// Moves the play head of sequence i to q, running the steps and callbacks it passes.
void seq_move(Pool& pool, std::uint32_t i, double q) {
  // Position is -1 before a play, so the first move goes forwards and a callback at 0 still counts
  // as ahead.
  const double from = pool.cold[i].position;
  if (q >= from) {
    for (std::uint32_t e = pool.cold[i].first; e != kNone;) {
      const double at = pool.entries[e].at;
      if (at > q + kEps) break;
      const std::uint32_t child = pool.entries[e].child;
      if (child == kNone) {
        // Fires when the time lies after the old position and up to the new one: moving from 1 to
        // 1.5 runs a callback at 1.5 but not one at 1.
        if (at > from + kEps || (from < 0 && at <= kEps)) pool.fire_entry(e);
      } else if (pool.valid(child, pool.entries[e].child_gen)) {
        const double length = span(pool, child);
        const double target = std::min(q - at, length);
        // A finished step is left alone, so it doesn't keep writing its end value over a later
        // step on the same target.
        if (!((pool.hot[child].flags & kAtEnd) && target + kEps >= length))
          evaluate(pool, child, std::max(0.0, target), false);
      }
      if (pool.hot[i].state != State::Alive) return;
      e = pool.entries[e].next;
    }
  } else {
    // Backwards the steps run last to first, so that where several drive one target the earliest
    // has the final word.
    for (std::uint32_t e = pool.cold[i].last; e != kNone;) {
      const double at = pool.entries[e].at;
      const std::uint32_t child = pool.entries[e].child;
      if (child == kNone) {
        if (at + kEps < from && at + kEps >= q) pool.fire_entry(e);
      } else if (pool.valid(child, pool.entries[e].child_gen) && (pool.hot[child].flags & kStarted)) {
        const double target = std::clamp(q - at, 0.0, span(pool, child));
        if (target != pool.hot[child].elapsed) evaluate(pool, child, target, false);
      }
      if (pool.hot[i].state != State::Alive) return;
      e = pool.entries[e].prev;
    }
  }
  pool.cold[i].position = q;
}

// Puts every started step of sequence i back to its start value, without callbacks, for the
// next play of a restart loop.
void seq_rewind(Pool& pool, std::uint32_t i) {
  for (std::uint32_t e = pool.cold[i].last; e != kNone;) {
    const std::uint32_t child = pool.entries[e].child;
    if (child != kNone && pool.valid(child, pool.entries[e].child_gen) && (pool.hot[child].flags & kStarted)) {
      pool.hot[child].elapsed = 0;
      seq_rewind_step(pool, child);
    }
    if (pool.hot[i].state != State::Alive) return;
    e = pool.entries[e].prev;
  }
  pool.cold[i].position = -1;
}

}  // namespace

double span(const Pool& pool, std::uint32_t i) {
  const Hot& h = pool.hot[i];
  const double dur = h.kind == Kind::Sequence ? sequence_length(pool, i) : h.duration;
  // Endless loops count as one play here, as evaluate does for nested tweens. A delay of 0.5 with
  // three plays of 2 seconds gives 6.5.
  return h.delay + dur * static_cast<double>(h.loops > 0 ? h.loops : 1);
}

namespace {
// The time line's end, from the steps as they are now: a step's delay or loops may have been
// set after it was added.
double steps_length(const Pool& pool, std::uint32_t i) {
  const Cold& c = pool.cold[i];
  double len = c.end;
  for (std::uint32_t e = c.first; e != kNone; e = pool.entries[e].next) {
    const Entry& en = pool.entries[e];
    if (en.child != kNone && pool.gens[en.child] == en.child_gen) len = std::max(len, en.at + span(pool, en.child));
  }
  return len;
}
}  // namespace

double sequence_length(const Pool& pool, std::uint32_t i) {
  return (pool.hot[i].flags & kStarted) ? pool.cold[i].end : steps_length(pool, i);
}

void seq_add(Pool& pool, std::uint32_t seq, std::uint32_t seq_gen, double at, std::uint32_t child,
             std::uint32_t child_gen, TweenCallback fn, bool appended) {
  if (!pool.valid(seq, seq_gen)) return;
  if (pool.hot[seq].flags & kStarted) {
    pool.world.log().warning("tweens: steps cannot be added to a sequence that has started");
    return;
  }
  if (child != kNone) {
    if (!pool.valid(child, child_gen) || child == seq) return;
    if ((pool.hot[child].flags & (kNested | kStarted)) || contains(pool, child, seq)) {
      pool.world.log().warning("tweens: a tween that has started or belongs to a sequence cannot be added to one");
      return;
    }
    // The flag makes update drop the child from its own lists, leaving it to the sequence to
    // drive.
    pool.hot[child].flags |= kNested;
  }
  at = std::max(0.0, at);
  const std::uint32_t e = pool.new_entry();
  Entry& en = pool.entries[e];
  en.at = at;
  en.child = child;
  en.child_gen = child_gen;
  en.callback = std::move(fn);
  // Keep entries in time order; equal times stay in the order they were added.
  Cold& c = pool.cold[seq];
  // Searching from the back makes appending cheap, and the strict comparison puts a new entry at 1
  // behind those already at 1.
  std::uint32_t after = c.last;
  while (after != kNone && pool.entries[after].at > at) after = pool.entries[after].prev;
  en.prev = after;
  en.next = after == kNone ? c.first : pool.entries[after].next;
  if (en.next != kNone) {
    pool.entries[en.next].prev = e;
  } else {
    c.last = e;
  }
  if (after != kNone) {
    pool.entries[after].next = e;
  } else {
    c.first = e;
  }
  if (child != kNone) {
    if (appended) c.last_start = at;
    c.end = std::max(c.end, at + span(pool, child));
  } else {
    c.end = std::max(c.end, at);
  }
}

void seq_shift(Pool& pool, std::uint32_t seq, double seconds) {
  Cold& c = pool.cold[seq];
  for (std::uint32_t e = c.first; e != kNone; e = pool.entries[e].next) pool.entries[e].at += seconds;
  c.end += seconds;
  c.last_start += seconds;
}

void start_sequence(Pool& pool, std::uint32_t i) {
  Cold& c = pool.cold[i];
  c.end = steps_length(pool, i);  // fixed from here on
  c.position = -1;
}

void seq_advance(Pool& pool, std::uint32_t i, std::int64_t k, double p) {
  const double len = pool.cold[i].end;
  // A long frame may skip whole plays; each is run to its end first so its steps and callbacks
  // aren't missed. With pass 0 and k 2, two plays are finished and on_loop fires twice before p is
  // applied.
  while (pool.hot[i].pass < k) {
    const bool forwards = !((pool.hot[i].flags & kYoyo) && (pool.hot[i].pass & 1));
    seq_move(pool, i, forwards ? len : 0.0);
    if (pool.hot[i].state != State::Alive) return;
    ++pool.hot[i].pass;
    pool.fire(&Cold::on_loop, i, false);
    if (pool.hot[i].state != State::Alive) return;
    // A restart loop puts the steps back before the next play; a yoyo carries on from where the
    // head stands.
    if (!(pool.hot[i].flags & kYoyo)) seq_rewind(pool, i);
    if (pool.hot[i].state != State::Alive) return;
  }
  if (k < pool.hot[i].pass) pool.hot[i].pass = static_cast<std::int32_t>(k);
  const bool forwards = !((pool.hot[i].flags & kYoyo) && (k & 1));
  // Odd yoyo plays run backwards: a p of 0.25 becomes 0.75 of the way along.
  const double f = forwards ? p : 1.0 - p;
  // Linear stays in double so callbacks land on the frame their time falls in.
  const Ease ease = pool.hot[i].ease;
  const double e = ease == Ease::Linear ? f : static_cast<double>(engine::ease(ease, static_cast<float>(f)));
  seq_move(pool, i, e == 1.0 ? len : e * len);
}

// Callers make sure the step has started, since applying 0 writes the value captured at its start.
// kStarted stays set, so that value isn't captured again on the next play.
void seq_rewind_step(Pool& pool, std::uint32_t i) {
  Hot& h = pool.hot[i];
  set_flag(h.flags, kAtEnd, false);
  h.pass = 0;
  if (h.kind == Kind::Sequence) {
    seq_rewind(pool, i);
  } else {
    apply(pool, i, 0.0f);
  }
}

}  // namespace engine::detail::tween
