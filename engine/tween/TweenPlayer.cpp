#include "engine/tween/internal/TweenPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/internal/EaseCurves.h"
#include "engine/tween/internal/TweenKinds.h"
#include "engine/tween/internal/TweenSequences.h"

namespace engine::detail::tween {

namespace {

// Clock sums of frame deltas land a hair either side of a boundary; treat those as on it.
constexpr double kEps = 1e-9;

void start(Pool& pool, std::uint32_t i) {
  pool.hot[i].flags |= kStarted;
  kind_info(pool.hot[i].kind).start(pool, i);
  pool.fire(&Cold::on_start, i, true);
}

}  // namespace

void update(Pool& pool) {
  if (pool.updating) return;
  pool.updating = true;
  const Time& time = pool.world.time();
  const std::uint64_t frame = time.frame();
  const double game_delta = time.delta_d();
  const double real_delta = time.real_delta_d();

  // Tweens made before this frame join the run; later ones wait for the next update.
  std::vector<std::uint32_t>& pending = pool.pending;
  std::vector<std::uint32_t>& active = pool.active;
  std::size_t keep = 0;
  for (std::size_t r = 0; r < pending.size(); ++r) {
    const std::uint32_t i = pending[r];
    const Hot& h = pool.hot[i];
    if (h.flags & kNested) continue;  // its sequence drives it
    if (h.state != State::Alive) {
      pool.release(i);
    } else if (pool.cold[i].born >= frame) {
      pending[keep++] = i;
    } else {
      active.push_back(i);
    }
  }
  pending.resize(keep);

  std::size_t w = 0;
  const std::size_t n = active.size();
  for (std::size_t r = 0; r < n; ++r) {
    const std::uint32_t i = active[r];
    Hot& h = pool.hot[i];
    if (h.flags & kNested) continue;
    if (h.state != State::Alive) {
      pool.release(i);
      continue;
    }
    const double t = h.elapsed + ((h.flags & kReal) ? real_delta : game_delta);
    // Plain float tween in the middle of a play: the path most tweens take most frames. Loop
    // boundaries and the end take the general path.
    if ((h.flags & (kStarted | kSlow)) == kStarted) {
      const double within = t - h.delay - static_cast<double>(h.pass) * h.duration;
      if (within + kEps < h.duration) {
        h.elapsed = t;
        float p = std::clamp(static_cast<float>(within) * h.inv_duration, 0.0f, 1.0f);
        if ((h.flags & kYoyo) && (h.pass & 1)) p = 1.0f - p;
        const float e = ease_curve(h.ease, p);
        h.set(h.ctx, h.from + (h.to - h.from) * e);
        if (pool.hot[i].state == State::Alive) {
          active[w++] = i;
        } else {
          pool.release(i);
        }
        continue;
      }
    }
    evaluate(pool, i, t, false);
    if (pool.hot[i].flags & kNested) continue;
    if (pool.hot[i].state == State::Alive) {
      active[w++] = i;
    } else {
      pool.release(i);
    }
  }
  active.resize(w);
  pool.updating = false;
}

// Top-level tweens only go forwards; steps of a sequence are also wound back when the sequence
// restarts or plays backwards.
void evaluate(Pool& pool, std::uint32_t i, double t, bool force_end) {
  {
    Hot& h = pool.hot[i];
    const Cold& c = pool.cold[i];
    if ((c.life && !c.life->alive) || (c.link && !c.link->alive)) {
      pool.mark_dead(i);  // quietly: its callbacks may belong to what is gone
      return;
    }
    h.elapsed = t;
    if (!force_end && t + kEps < h.delay) {
      if ((h.flags & kNested) && (h.flags & kStarted)) seq_rewind_step(pool, i);
      return;
    }
    if (!(h.flags & kStarted)) {
      start(pool, i);
      if (pool.hot[i].state != State::Alive) return;
    }
  }
  Hot& h = pool.hot[i];
  const bool nested = h.flags & kNested;
  const bool yoyo = h.flags & kYoyo;
  std::int64_t loops = h.loops;
  if (loops < 0 && nested) loops = 1;
  const double dur = h.kind == Kind::Sequence ? pool.cold[i].end : h.duration;
  const double local = std::max(0.0, t - h.delay);
  const bool at_end = force_end || dur <= 0 || (loops > 0 && local + kEps >= dur * static_cast<double>(loops));

  if (at_end) {
    const std::int64_t passes = loops > 0 ? loops : (dur <= 0 ? 1 : h.pass + 1);
    if (h.kind == Kind::Sequence) {
      seq_advance(pool, i, passes - 1, 1.0);
    } else {
      apply(pool, i, yoyo && passes % 2 == 0 ? 0.0f : 1.0f);
    }
    if (pool.hot[i].state != State::Alive) return;
    while (pool.hot[i].pass < passes) {
      ++pool.hot[i].pass;
      pool.fire(&Cold::on_loop, i, false);
      if (pool.hot[i].state != State::Alive) return;
    }
    if (nested) {
      if (!(pool.hot[i].flags & kAtEnd)) {
        pool.hot[i].flags |= kAtEnd;
        pool.fire(&Cold::on_complete, i, false);
      }
    } else {
      pool.mark_dead(i);
      pool.fire(&Cold::on_complete, i, true);
    }
    return;
  }

  set_flag(h.flags, kAtEnd, false);
  const std::int64_t k = static_cast<std::int64_t>(std::floor((local + kEps) / dur));
  const double p = std::clamp((local - static_cast<double>(k) * dur) / dur, 0.0, 1.0);
  if (h.kind == Kind::Sequence) {
    seq_advance(pool, i, k, p);
    return;
  }
  if (k > pool.hot[i].pass) {
    while (pool.hot[i].pass < k) {
      ++pool.hot[i].pass;
      pool.fire(&Cold::on_loop, i, false);
      if (pool.hot[i].state != State::Alive) return;
    }
  } else {
    pool.hot[i].pass = static_cast<std::int32_t>(k);
  }
  const bool back = yoyo && (k % 2 == 1);
  apply(pool, i, engine::ease(pool.hot[i].ease, static_cast<float>(back ? 1.0 - p : p)));
}

void kill_slot(Pool& pool, std::uint32_t i, bool complete) {
  if (pool.hot[i].state != State::Alive) return;
  if (complete) evaluate(pool, i, pool.hot[i].elapsed, true);
  pool.mark_dead(i);
}

}  // namespace engine::detail::tween
