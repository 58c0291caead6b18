#include "engine/tween/internal/TweenPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/tween/internal/EaseCurves.h"
#include "engine/tween/internal/TweenKinds.h"
#include "engine/tween/internal/TweenSequences.h"

namespace engine::detail::tween {

namespace {

// Clock sums of frame deltas land a hair either side of a boundary; treat those as on it.
constexpr double kEps = 1e-9;

// The flag is set first, so a getter or on-start callback already sees the tween as started and
// seq_add refuses to change it. Rewinding a step leaves the flag set, so its start value is taken
// only once.
void start(Pool& pool, std::uint32_t i) {
  pool.hot[i].flags |= kStarted;
  kind_info(pool.hot[i].kind).start(pool, i);
  pool.fire(&Cold::on_start, i, true);
}

}  // namespace

namespace {

struct Deltas {
  double game, real;
};

// A tween that may take the fast way from now on gets a fast entry at run index w: alive,
// top-level, started, a plain float tween, and with no delay or no play completed (so that
// `t - base` is exactly the general way's `t - delay - plays * duration`). Any other keeps a
// general entry.
void promote(Pool& pool, std::uint32_t i, std::size_t w) {
  const Hot& h = pool.hot[i];
  if (h.state != State::Alive || (h.flags & (kStarted | kSlow | kNested)) != kStarted || i > kRunMaxSlot) return;
  if (h.delay != 0.0 && h.pass != 0) return;
  Run& r = pool.runs[w];
  r.base = h.delay != 0.0 ? h.delay : static_cast<double>(h.pass) * h.duration;
  r.duration = h.duration;
  r.ctx = h.ctx;
  r.inv_duration = h.inv_duration;
  r.from = h.from;
  r.span = h.to - h.from;
  r.tag = (i << kRunSlotShift) | kRunFast | static_cast<std::uint32_t>(h.ease) | (h.set ? 0u : kRunDirect) |
          ((h.flags & kReal) ? kRunReal : 0u) | (((h.flags & kYoyo) && (h.pass & 1)) ? kRunBack : 0u);
  pool.run_time[w] = h.elapsed;
  pool.run_set[w] = h.set;
  pool.cold[i].run = static_cast<std::uint32_t>(w);
}

// Keeps entry r at w, moving it down over the entries dropped this frame.
inline void keep(Pool& pool, std::size_t r, std::size_t& w) {
  if (w != r) {
    pool.runs[w] = pool.runs[r];
    pool.run_time[w] = pool.run_time[r];
    pool.run_set[w] = pool.run_set[r];
    if (pool.runs[w].tag & kRunFast) pool.cold[run_slot(pool.runs[w])].run = static_cast<std::uint32_t>(w);
  }
  ++w;
}

// Moves fast entries from r on, each in the middle of a play: with Fixed, the stretch that
// shares entry r's ease and target form, with the ease built in; otherwise entries of the same
// target form and any ease, until two in a row share an ease (a stretch for the fixed loop).
// Stops at any other entry, or at one whose play ends this frame (the general way takes that
// one). Returns where it stopped.
template <bool Direct, bool Fixed, Ease E>
std::size_t move_fast(Pool& pool, std::size_t r, std::size_t& w, std::size_t n, const Deltas& d) {
  Run* runs = pool.runs.data();
  double* times = pool.run_time.data();
  const std::uint32_t form = kRunFast | (Direct ? kRunDirect : 0u);
  std::uint32_t last = Fixed ? (runs[r].tag & kRunKey) : kNone;
  for (; r < n; ++r) {
    Run& x = runs[r];
    const std::uint32_t key = x.tag & kRunKey;
    if constexpr (Fixed) {
      if (key != last) break;
    } else {
      if ((key & (kRunFast | kRunDirect)) != form || key == last) break;
      last = key;
    }
    const double t = times[r] + ((x.tag & kRunReal) ? d.real : d.game);
    const double within = t - x.base;
    if (!(within + kEps < x.duration)) break;
    times[w] = t;
    float p = std::clamp(static_cast<float>(within) * x.inv_duration, 0.0f, 1.0f);
    if (x.tag & kRunBack) p = 1.0f - p;
    const float e = Fixed ? ease_curve(E, p) : ease_curve(static_cast<Ease>(x.tag & kRunEase), p);
    const float v = x.from + x.span * e;
    if constexpr (Direct) {
      *static_cast<float*>(x.ctx) = v;
    } else {
      const std::uint32_t i = run_slot(x);
      if (w != r) times[r] = t;  // where settle looks while the setter runs
      void (*const set)(void*, float) = pool.run_set[r];
      set(x.ctx, v);
      if (!(x.tag & kRunFast)) {
        // The setter changed or ended its own tween, which settled it: it goes on (or ends) the
        // general way.
        if (pool.hot[i].state == State::Alive) {
          keep(pool, r, w);
        } else {
          pool.release(i);
        }
        ++r;
        break;
      }
    }
    if (w != r) {
      runs[w] = x;
      if constexpr (!Direct) pool.run_set[w] = pool.run_set[r];
      pool.cold[run_slot(x)].run = static_cast<std::uint32_t>(w);
    }
    ++w;
  }
  return r;
}

using Mover = std::size_t (*)(Pool&, std::size_t, std::size_t&, std::size_t, const Deltas&);

template <bool Direct, std::size_t... K>
constexpr std::array<Mover, sizeof...(K)> fixed_movers(std::index_sequence<K...>) {
  return {move_fast<Direct, true, static_cast<Ease>(K)>...};
}
// By the tag's ease, for each target form.
constexpr auto kFixedSetter = fixed_movers<false>(std::make_index_sequence<kEaseCount>{});
constexpr auto kFixedDirect = fixed_movers<true>(std::make_index_sequence<kEaseCount>{});

// The fast entries from r on; r itself when its play ends this frame.
std::size_t move_fast_entries(Pool& pool, std::size_t r, std::size_t& w, std::size_t n, const Deltas& d) {
  const std::uint32_t tag = pool.runs[r].tag;
  const bool direct = tag & kRunDirect;
  if (r + 1 < n && (pool.runs[r + 1].tag & kRunKey) == (tag & kRunKey))
    return (direct ? kFixedDirect : kFixedSetter)[tag & kRunEase](pool, r, w, n, d);
  return direct ? move_fast<true, false, Ease::Linear>(pool, r, w, n, d)
                : move_fast<false, false, Ease::Linear>(pool, r, w, n, d);
}

}  // namespace

void update(Pool& pool) {
  if (pool.updating) return;
  pool.updating = true;
  const Time& time = pool.world.time();
  const std::uint64_t frame = time.frame();
  const Deltas d{time.delta_d(), time.real_delta_d()};

  // Tweens made before this frame join the run; later ones wait for the next update.
  std::vector<std::uint32_t>& pending = pool.pending;
  std::size_t keep_pending = 0;
  for (std::size_t r = 0; r < pending.size(); ++r) {
    const std::uint32_t i = pending[r];
    const Hot& h = pool.hot[i];
    if (h.flags & kNested) continue;  // its sequence drives it
    if (h.state != State::Alive) {
      pool.release(i);
    } else if (pool.cold[i].born >= frame) {
      pending[keep_pending++] = i;
    } else {
      Run entry{};
      entry.tag = i << kRunSlotShift;
      pool.runs.push_back(entry);
      pool.run_time.push_back(0.0);
      pool.run_set.push_back(nullptr);
    }
  }
  pending.resize(keep_pending);

  // Nothing adds entries from here on (tweens made by callbacks wait in `pending`), so the
  // entries stay where they are while callbacks run.
  std::size_t w = 0;
  const std::size_t n = pool.runs.size();
  for (std::size_t r = 0; r < n;) {
    if (pool.runs[r].tag & kRunFast) {
      const std::size_t stopped = move_fast_entries(pool, r, w, n, d);
      if (stopped != r) {
        r = stopped;
        continue;
      }
      // Its play ends this frame: the general way from its slot.
      pool.settle(run_slot(pool.runs[r]));
    }
    const std::uint32_t i = run_slot(pool.runs[r]);
    Hot& h = pool.hot[i];
    if (h.flags & kNested) {
      ++r;
      continue;
    }
    if (h.state != State::Alive) {
      pool.release(i);
      ++r;
      continue;
    }
    const double t = h.elapsed + ((h.flags & kReal) ? d.real : d.game);
    // A plain float tween in the middle of a play without a fast entry (yet): the fast way's
    // arithmetic. Loop boundaries and the end take the general path.
    if ((h.flags & (kStarted | kSlow)) == kStarted) {
      const double within = t - h.delay - static_cast<double>(h.pass) * h.duration;
      if (within + kEps < h.duration) {
        h.elapsed = t;
        float p = std::clamp(static_cast<float>(within) * h.inv_duration, 0.0f, 1.0f);
        if ((h.flags & kYoyo) && (h.pass & 1)) p = 1.0f - p;
        write_float(h, h.from + (h.to - h.from) * ease_curve(h.ease, p));
        if (pool.hot[i].state == State::Alive) {
          const std::size_t at = w;
          keep(pool, r, w);
          promote(pool, i, at);
        } else {
          pool.release(i);
        }
        ++r;
        continue;
      }
    }
    evaluate(pool, i, t, false);
    if (pool.hot[i].flags & kNested) {
      ++r;
      continue;
    }
    if (pool.hot[i].state == State::Alive) {
      const std::size_t at = w;
      keep(pool, r, w);
      promote(pool, i, at);
    } else {
      pool.release(i);
    }
    ++r;
  }
  pool.runs.resize(w);
  pool.run_time.resize(w);
  pool.run_set.resize(w);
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
    // A step wound back to before its own delay returns to its start value; one that never started
    // has nothing to undo.
    if (!force_end && t + kEps < h.delay) {
      if ((h.flags & kNested) && (h.flags & kStarted)) seq_rewind_step(pool, i);
      return;
    }
    if (!(h.flags & kStarted)) {
      start(pool, i);
      if (pool.hot[i].state != State::Alive) return;
    }
  }
  // A fresh reference, because the start value or on-start callback may have made tweens and
  // reallocated hot.
  Hot& h = pool.hot[i];
  const bool nested = h.flags & kNested;
  const bool yoyo = h.flags & kYoyo;
  std::int64_t loops = h.loops;
  // An endless step would leave its sequence without an end, so it plays once, which is also how
  // span counts it.
  if (loops < 0 && nested) loops = 1;
  const double dur = h.kind == Kind::Sequence ? pool.cold[i].end : h.duration;
  const double local = std::max(0.0, t - h.delay);
  // Zero length counts as ended even when looping forever, which also keeps the divisions by dur
  // below from dividing by zero.
  const bool at_end = force_end || dur <= 0 || (loops > 0 && local + kEps >= dur * static_cast<double>(loops));

  if (at_end) {
    // Forcing an endless tween to its end finishes the play it is in.
    const std::int64_t passes = loops > 0 ? loops : (dur <= 0 ? 1 : h.pass + 1);
    if (h.kind == Kind::Sequence) {
      seq_advance(pool, i, passes - 1, 1.0);
    } else {
      // A yoyo with an even number of passes finishes where it began: two passes end at 0, three
      // at 1.
      apply(pool, i, yoyo && passes % 2 == 0 ? 0.0f : 1.0f);
    }
    if (pool.hot[i].state != State::Alive) return;
    while (pool.hot[i].pass < passes) {
      ++pool.hot[i].pass;
      pool.fire(&Cold::on_loop, i, false);
      if (pool.hot[i].state != State::Alive) return;
    }
    // A nested step stays alive so that its sequence can wind it back; kAtEnd stops on-complete
    // from firing again while it rests there.
    if (nested) {
      if (!(pool.hot[i].flags & kAtEnd)) {
        pool.hot[i].flags |= kAtEnd;
        pool.fire(&Cold::on_complete, i, false);
      }
    } else {
      // Marked dead before on-complete, so killing the tween from inside that callback returns at
      // once.
      pool.mark_dead(i);
      pool.fire(&Cold::on_complete, i, true);
    }
    return;
  }

  set_flag(h.flags, kAtEnd, false);
  // With dur 1 and local a hair under 2, the tolerance gives k = 2 and a tiny negative remainder,
  // which the clamp turns into p = 0.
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
    // Time went backwards, so the pass count drops without loop callbacks.
    pool.hot[i].pass = static_cast<std::int32_t>(k);
  }
  const bool back = yoyo && (k % 2 == 1);
  apply(pool, i, engine::ease(pool.hot[i].ease, static_cast<float>(back ? 1.0 - p : p)));
}

void kill_slot(Pool& pool, std::uint32_t i, bool complete) {
  if (pool.hot[i].state != State::Alive) return;
  pool.settle(i);
  if (complete) evaluate(pool, i, pool.hot[i].elapsed, true);
  pool.mark_dead(i);
}

}  // namespace engine::detail::tween
