/*
 * Hands out and takes back the slots tweens live in. A slot is one index into hot, cold and gens,
 * which grow together; make fills one and queues it in pending, mark_dead ends its tween while
 * keeping its data, and release empties it for reuse under a new generation. Sequence entries are
 * recycled through a free list of their own. Callbacks are moved out before they run, so they may
 * change the pool meanwhile.
 */
#include "engine/tween/internal/TweenPool.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/internal/TweenKinds.h"

namespace engine::detail::tween {

bool refuse_seconds(Pool& pool, double seconds, const char* what, const char* instead) {
  pool.world.log().warning(std::string("tweens: ") + what + " must be a finite number of seconds, not " +
                           std::to_string(seconds) + "; " + instead);
  return false;
}

std::uint32_t Pool::make(Kind kind, double duration, void* target, const void* id, const GameObject* object,
                         std::shared_ptr<detail::Liveness> life) {
  if (!finite_seconds(*this, duration, "a duration", "the tween is made zero-length")) duration = 0.0;
  std::uint32_t i;
  if (!free.empty()) {
    i = free.back();
    free.pop_back();
  } else {
    i = static_cast<std::uint32_t>(hot.size());
    hot.emplace_back();
    gens.push_back(1);
    cold.emplace_back();
  }
  // Built aside and copied in one go: GCC clears a value-initialised `Hot{}` (or a memset) in
  // place with `rep stos`, measured to make making a tween about 15 % slower.
  Hot fresh;
  fresh.duration = duration > 0 ? duration : 0.0;
  fresh.inv_duration = fresh.duration > 0 ? static_cast<float>(1.0 / fresh.duration) : 0.0f;
  fresh.kind = kind;
  fresh.ease = kind_info(kind).ease;
  fresh.state = State::Alive;
  // Only floats with a length may take the player's fast path; a zero-length one has no middle of
  // a play and finishes in evaluate.
  if (kind != Kind::Float || fresh.duration <= 0.0) fresh.flags = kSlow;
  hot[i] = fresh;

  // A recycled slot still holds its last tween's settings, so they are set again here; callbacks
  // and the getter were already cleared by release.
  Cold& c = cold[i];
  c.life = std::move(life);
  c.born = world.time().frame();
  c.run = kNone;
  c.from_target = false;
  c.target = target;
  c.id = id;
  c.object = object;
  c.from = c.to = c.extra = Vector4(0.0f);
  c.mask = 0xF;
  c.q_given = false;
  c.vibrato = 10;
  c.randomness = 90.0f;
  c.elasticity = 1.0f;
  c.fade_out = true;
  c.segments = 0;
  c.segment = -1;
  c.first = c.last = kNone;
  c.end = c.last_start = 0;
  c.position = -1;
  pending.emplace_back(i);
  ++alive;
  return i;
}

void Pool::mark_dead(std::uint32_t i) {
  Hot& h = hot[i];
  if (h.state != State::Alive) return;
  settle(i);
  h.state = State::Dead;
  --alive;
  if (h.kind == Kind::Sequence)
    for (std::uint32_t e = cold[i].first; e != kNone; e = entries[e].next) {
      const Entry& en = entries[e];
      // The steps die with their sequence; the generation check passes over a child slot that has
      // been reused since.
      if (en.child != kNone && valid(en.child, en.child_gen)) mark_dead(en.child);
    }
}

void Pool::release(std::uint32_t i) {
  Hot& h = hot[i];
  if (h.state == State::Free) return;
  // A dead tween was already taken off the count by mark_dead.
  if (h.state == State::Alive) --alive;
  settle(i);
  Cold& c = cold[i];
  if (h.kind == Kind::Sequence) {
    for (std::uint32_t e = c.first; e != kNone;) {
      Entry& en = entries[e];
      const std::uint32_t next = en.next;
      if (en.child != kNone && gens[en.child] == en.child_gen) release(en.child);
      en.callback.reset();
      en.child = kNone;
      free_entries.push_back(e);
      e = next;
    }
  }
  c.on_start.reset();
  c.on_loop.reset();
  c.on_complete.reset();
  c.setter.reset();
  c.getter.reset();
  c.life.reset();
  c.link.reset();
  c.first = c.last = kNone;
  Hot& hh = hot[i];
  hh.state = State::Free;
  hh.set = nullptr;
  hh.ctx = nullptr;
  // Handles holding the old generation stop matching here; on wrap-around 0 is skipped.
  if (++gens[i] == 0) gens[i] = 1;
  free.push_back(i);
}

// A recycled entry keeps its old time and links, so the caller must set them all, as seq_add does.
std::uint32_t Pool::new_entry() {
  if (!free_entries.empty()) {
    const std::uint32_t e = free_entries.back();
    free_entries.pop_back();
    return e;
  }
  entries.emplace_back();
  return static_cast<std::uint32_t>(entries.size() - 1);
}

void Pool::fire(TweenCallback Cold::*which, std::uint32_t i, bool once) {
  if (!(cold[i].*which)) return;
  // Run from a local: the callback may kill this tween or make others.
  TweenCallback fn = std::move(cold[i].*which);
  fn();
  // A repeating callback goes back in place unless the slot was freed or a new callback was set
  // while it ran.
  if (!once && hot[i].state != State::Free && !(cold[i].*which)) cold[i].*which = std::move(fn);
}

void Pool::fire_entry(std::uint32_t e) {
  if (!entries[e].callback) return;
  TweenCallback fn = std::move(entries[e].callback);
  fn();
  if (!entries[e].callback) entries[e].callback = std::move(fn);  // re-index: the pool may have grown
}

}  // namespace engine::detail::tween
