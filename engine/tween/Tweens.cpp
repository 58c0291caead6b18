#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Clock sums of frame deltas land a hair either side of a boundary; treat those as on it.
constexpr double kEps = 1e-9;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Exact at both ends, so a finished tween leaves precisely its end value.
float lerp(float a, float b, float e) {
  if (e == 1.0f) return b;
  if (e == 0.0f) return a;
  return a + (b - a) * e;
}

Vector3 lerp_masked(const Vector4& a, const Vector4& b, float e, std::uint8_t mask, Vector3 current) {
  for (int k = 0; k < 3; ++k)
    if (mask & (1u << k)) current[k] = lerp(a[k], b[k], e);
  return current;
}

float wrap180(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

double clean_seconds(double s) { return s > 0 ? s : 0.0; }

int cycles(int vibrato, double duration, int at_least) {
  const int n = static_cast<int>(std::lround(static_cast<double>(vibrato) * duration));
  return std::max(at_least, n);
}

Vector3 round3(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

}  // namespace

Tweens::Tweens(World& world) : world_(world) {}

Tweens::~Tweens() = default;

// ---- slots ------------------------------------------------------------------------------------

std::uint32_t Tweens::make(Kind kind, double duration, void* target, const void* id, const GameObject* object,
                           std::shared_ptr<detail::Liveness> life) {
  std::uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<std::uint32_t>(hot_.size());
    hot_.emplace_back();
    gens_.push_back(1);
    cold_.emplace_back();
  }
  Hot& h = hot_[i];
  h = Hot{};
  h.kind = kind;
  h.duration = clean_seconds(duration);
  h.inv_duration = h.duration > 0 ? static_cast<float>(1.0 / h.duration) : 0.0f;
  h.state = State::Alive;
  if (kind != Kind::Float || h.duration <= 0.0) h.flags |= kSlow;
  if (kind == Kind::Sequence || (kind >= Kind::ShakePosition && kind <= Kind::PunchAnchored)) h.ease = Ease::Linear;

  Cold& c = cold_[i];
  c.life = std::move(life);
  c.born = world_.time().frame();
  c.target = target;
  c.id = id;
  c.object = object;
  c.from = c.to = c.extra = Vector4(0.0f);
  c.mask = 0xF;
  c.q_given = false;
  c.vibrato = 10;
  c.randomness = 90.0f;
  c.fade_out = true;
  c.segments = 0;
  c.segment = -1;
  c.first = c.last = kNone;
  c.end = c.last_start = 0;
  c.position = -1;
  pending_.push_back(i);
  ++alive_;
  return i;
}

void Tweens::mark_dead(std::uint32_t i) {
  Hot& h = hot_[i];
  if (h.state != State::Alive) return;
  h.state = State::Dead;
  --alive_;
  if (h.kind == Kind::Sequence)
    for (std::uint32_t e = cold_[i].first; e != kNone; e = entries_[e].next) {
      const Entry& en = entries_[e];
      if (en.child != kNone && valid(en.child, en.child_gen)) mark_dead(en.child);
    }
}

// Only from update(), where no callback of this tween is running.
void Tweens::release(std::uint32_t i) {
  Hot& h = hot_[i];
  if (h.state == State::Free) return;
  if (h.state == State::Alive) --alive_;
  Cold& c = cold_[i];
  if (h.kind == Kind::Sequence) {
    for (std::uint32_t e = c.first; e != kNone;) {
      Entry& en = entries_[e];
      const std::uint32_t next = en.next;
      if (en.child != kNone && gens_[en.child] == en.child_gen) release(en.child);
      en.callback.reset();
      en.child = kNone;
      free_entries_.push_back(e);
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
  Hot& hh = hot_[i];
  hh.state = State::Free;
  hh.set = nullptr;
  hh.ctx = nullptr;
  if (++gens_[i] == 0) gens_[i] = 1;
  free_.push_back(i);
}

std::uint32_t Tweens::new_entry() {
  if (!free_entries_.empty()) {
    const std::uint32_t e = free_entries_.back();
    free_entries_.pop_back();
    return e;
  }
  entries_.emplace_back();
  return static_cast<std::uint32_t>(entries_.size() - 1);
}

void Tweens::fire(TweenCallback Cold::*which, std::uint32_t i, bool once) {
  if (!(cold_[i].*which)) return;
  // Run from a local: the callback may kill this tween or make others.
  TweenCallback fn = std::move(cold_[i].*which);
  fn();
  if (!once && hot_[i].state != State::Free && !(cold_[i].*which)) cold_[i].*which = std::move(fn);
}

void Tweens::fire_entry(std::uint32_t e) {
  if (!entries_[e].callback) return;
  TweenCallback fn = std::move(entries_[e].callback);
  fn();
  if (!entries_[e].callback) entries_[e].callback = std::move(fn);  // re-index: the pool may have grown
}

// ---- the frame --------------------------------------------------------------------------------

void Tweens::update() {
  if (updating_) return;
  updating_ = true;
  const Time& time = world_.time();
  const std::uint64_t frame = time.frame();
  const double game_delta = time.delta_d();
  const double real_delta = time.real_delta_d();

  // Tweens made before this frame join the run; later ones wait for the next update.
  std::size_t keep = 0;
  for (std::size_t r = 0; r < pending_.size(); ++r) {
    const std::uint32_t i = pending_[r];
    const Hot& h = hot_[i];
    if (h.flags & kNested) continue;  // its sequence drives it
    if (h.state != State::Alive) {
      release(i);
    } else if (cold_[i].born >= frame) {
      pending_[keep++] = i;
    } else {
      active_.push_back(i);
    }
  }
  pending_.resize(keep);

  std::size_t w = 0;
  const std::size_t n = active_.size();
  for (std::size_t r = 0; r < n; ++r) {
    const std::uint32_t i = active_[r];
    Hot& h = hot_[i];
    if (h.flags & kNested) continue;
    if (h.state != State::Alive) {
      release(i);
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
        const float e = engine::ease(h.ease, p);
        h.set(h.ctx, h.from + (h.to - h.from) * e);
        if (hot_[i].state == State::Alive) {
          active_[w++] = i;
        } else {
          release(i);
        }
        continue;
      }
    }
    evaluate(i, t, false);
    if (hot_[i].flags & kNested) continue;
    if (hot_[i].state == State::Alive) {
      active_[w++] = i;
    } else {
      release(i);
    }
  }
  active_.resize(w);
  updating_ = false;
}

// Moves tween i to time t of its life (delay included). Top-level tweens only go forwards;
// steps of a sequence are also wound back when the sequence restarts or plays backwards.
void Tweens::evaluate(std::uint32_t i, double t, bool force_end) {
  {
    Hot& h = hot_[i];
    const Cold& c = cold_[i];
    if ((c.life && !c.life->alive) || (c.link && !c.link->alive)) {
      mark_dead(i);  // quietly: its callbacks may belong to what is gone
      return;
    }
    h.elapsed = t;
    if (!force_end && t + kEps < h.delay) {
      if ((h.flags & kNested) && (h.flags & kStarted)) seq_rewind_step(i);
      return;
    }
    if (!(h.flags & kStarted)) {
      start(i);
      if (hot_[i].state != State::Alive) return;
    }
  }
  Hot& h = hot_[i];
  const bool nested = h.flags & kNested;
  const bool yoyo = h.flags & kYoyo;
  std::int64_t loops = h.loops;
  if (loops < 0 && nested) loops = 1;
  const double dur = h.kind == Kind::Sequence ? cold_[i].end : h.duration;
  const double local = std::max(0.0, t - h.delay);
  const bool at_end = force_end || dur <= 0 || (loops > 0 && local + kEps >= dur * static_cast<double>(loops));

  if (at_end) {
    const std::int64_t passes = loops > 0 ? loops : (dur <= 0 ? 1 : h.pass + 1);
    if (h.kind == Kind::Sequence) {
      seq_advance(i, passes - 1, 1.0);
    } else {
      apply(i, yoyo && passes % 2 == 0 ? 0.0f : 1.0f);
    }
    if (hot_[i].state != State::Alive) return;
    while (hot_[i].pass < passes) {
      ++hot_[i].pass;
      fire(&Cold::on_loop, i, false);
      if (hot_[i].state != State::Alive) return;
    }
    if (nested) {
      if (!(hot_[i].flags & kAtEnd)) {
        hot_[i].flags |= kAtEnd;
        fire(&Cold::on_complete, i, false);
      }
    } else {
      mark_dead(i);
      fire(&Cold::on_complete, i, true);
    }
    return;
  }

  set_flag(h.flags, kAtEnd, false);
  const std::int64_t k = static_cast<std::int64_t>(std::floor((local + kEps) / dur));
  const double p = std::clamp((local - static_cast<double>(k) * dur) / dur, 0.0, 1.0);
  if (h.kind == Kind::Sequence) {
    seq_advance(i, k, p);
    return;
  }
  if (k > hot_[i].pass) {
    while (hot_[i].pass < k) {
      ++hot_[i].pass;
      fire(&Cold::on_loop, i, false);
      if (hot_[i].state != State::Alive) return;
    }
  } else {
    hot_[i].pass = static_cast<std::int32_t>(k);
  }
  const bool back = yoyo && (k % 2 == 1);
  apply(i, engine::ease(hot_[i].ease, static_cast<float>(back ? 1.0 - p : p)));
}

void Tweens::start(std::uint32_t i) {
  hot_[i].flags |= kStarted;
  Cold& c = cold_[i];
  switch (hot_[i].kind) {
    case Kind::Float:
      if (c.getter) {
        const float v = c.getter();
        hot_[i].from = v;
      }
      break;
    case Kind::Position:
      c.from = Vector4(static_cast<Transform*>(c.target)->position(), 0.0f);
      break;
    case Kind::LocalPosition:
    case Kind::ShakePosition:
    case Kind::PunchPosition:
      c.from = Vector4(static_cast<Transform*>(c.target)->local_position(), 0.0f);
      break;
    case Kind::Anchored:
    case Kind::ShakeAnchored:
    case Kind::PunchAnchored:
      c.from = Vector4(static_cast<RectTransform*>(c.target)->anchored_position, 0.0f, 0.0f);
      break;
    case Kind::Rotation:
    case Kind::LocalRotation: {
      const Transform* tr = static_cast<Transform*>(c.target);
      const Quaternion q = hot_[i].kind == Kind::Rotation ? tr->rotation() : tr->local_rotation();
      if (hot_[i].flags & kFastRot) {
        const Vector3 e = to_euler(q);
        c.from = Vector4(e, 0.0f);
        c.extra = Vector4(wrap180(c.to.x - e.x), wrap180(c.to.y - e.y), wrap180(c.to.z - e.z), 0.0f);
      } else {
        c.q_from = q;
        if (!c.q_given) c.q_to = euler(Vector3(c.to));
      }
      break;
    }
    case Kind::LocalScale:
    case Kind::PunchScale:
      c.from = Vector4(static_cast<Transform*>(c.target)->local_scale(), 0.0f);
      break;
    case Kind::PunchRotation:
      c.from = Vector4(static_cast<Transform*>(c.target)->local_euler_angles(), 0.0f);
      break;
    case Kind::Fill:
      c.from.x = static_cast<Image*>(c.target)->fill_amount();
      break;
    case Kind::Alpha:
      c.from.x = static_cast<Graphic*>(c.target)->color.a;
      break;
    case Kind::Colour:
      c.from = static_cast<Graphic*>(c.target)->color.vec();
      break;
    case Kind::GroupAlpha:
      c.from.x = static_cast<CanvasGroup*>(c.target)->alpha;
      break;
    case Kind::Sequence:
      c.end = sequence_length(i);
      c.position = -1;
      break;
  }
  const Kind kind = hot_[i].kind;
  if (kind == Kind::ShakePosition || kind == Kind::ShakeAnchored) {
    c.segments = cycles(c.vibrato, hot_[i].duration, 2);
    c.segment = -1;
    c.seg_prev = c.seg_cur = Vector3(0.0f);
  } else if (kind >= Kind::PunchPosition && kind <= Kind::PunchAnchored) {
    c.segments = cycles(c.vibrato, hot_[i].duration, 1);
  }
  fire(&Cold::on_start, i, true);
}

void Tweens::apply(std::uint32_t i, float e) {
  Hot& h = hot_[i];
  Cold& c = cold_[i];
  switch (h.kind) {
    case Kind::Float:
      h.set(h.ctx, lerp(h.from, h.to, e));
      return;
    case Kind::Position: {
      auto* t = static_cast<Transform*>(c.target);
      t->set_position(lerp_masked(c.from, c.to, e, c.mask, (c.mask & 0x7) == 0x7 ? Vector3(0.0f) : t->position()));
      return;
    }
    case Kind::LocalPosition: {
      auto* t = static_cast<Transform*>(c.target);
      t->set_local_position(lerp_masked(c.from, c.to, e, c.mask, t->local_position()));
      return;
    }
    case Kind::LocalScale: {
      auto* t = static_cast<Transform*>(c.target);
      t->set_local_scale(lerp_masked(c.from, c.to, e, c.mask, t->local_scale()));
      return;
    }
    case Kind::Anchored: {
      auto* r = static_cast<RectTransform*>(c.target);
      const Vector3 v = lerp_masked(c.from, c.to, e, c.mask, Vector3(r->anchored_position, 0.0f));
      r->anchored_position = Vector2(v);
      return;
    }
    case Kind::Rotation:
    case Kind::LocalRotation: {
      auto* t = static_cast<Transform*>(c.target);
      Quaternion q;
      if (h.flags & kFastRot) {
        q = euler(e == 1.0f ? Vector3(c.to) : Vector3(c.from) + Vector3(c.extra) * e);
      } else {
        q = e == 1.0f ? c.q_to : (e == 0.0f ? c.q_from : glm::slerp(c.q_from, c.q_to, e));
      }
      if (h.kind == Kind::Rotation) {
        t->set_rotation(q);
      } else {
        t->set_local_rotation(q);
      }
      return;
    }
    case Kind::Fill:
      static_cast<Image*>(c.target)->set_fill_amount(lerp(c.from.x, c.to.x, e));
      return;
    case Kind::Alpha:
      static_cast<Graphic*>(c.target)->set_alpha(lerp(c.from.x, c.to.x, e));
      return;
    case Kind::Colour: {
      auto* g = static_cast<Graphic*>(c.target);
      g->color = Color(lerp(c.from.x, c.to.x, e), lerp(c.from.y, c.to.y, e), lerp(c.from.z, c.to.z, e),
                       lerp(c.from.w, c.to.w, e));
      return;
    }
    case Kind::GroupAlpha:
      static_cast<CanvasGroup*>(c.target)->alpha = lerp(c.from.x, c.to.x, e);
      return;
    case Kind::ShakePosition:
    case Kind::ShakeAnchored:
      apply_shake(i, e);
      return;
    case Kind::PunchPosition:
    case Kind::PunchScale:
    case Kind::PunchRotation:
    case Kind::PunchAnchored: {
      // A sine swing inside a linearly closing envelope; swings back past the start are
      // scaled by the elasticity.
      Vector3 off(0.0f);
      if (e > 0.0f && e < 1.0f) {
        float wave = std::sin(kTwoPi * static_cast<float>(c.segments) * e);
        if (wave < 0.0f) wave *= c.randomness;
        off = Vector3(c.to) * ((1.0f - e) * wave);
      }
      const Vector3 v = Vector3(c.from) + off;
      auto* t = static_cast<Transform*>(c.target);
      if (h.kind == Kind::PunchPosition) {
        t->set_local_position(v);
      } else if (h.kind == Kind::PunchScale) {
        t->set_local_scale(v);
      } else if (h.kind == Kind::PunchRotation) {
        t->set_local_euler_angles(v);
      } else {
        static_cast<RectTransform*>(c.target)->anchored_position = Vector2(v);
      }
      return;
    }
    case Kind::Sequence:
      return;
  }
}

// ---- shakes -----------------------------------------------------------------------------------

Vector3 Tweens::shake_offset(Cold& c, int segment, bool planar) {
  const int n = c.segments;
  if (segment >= n - 1) return Vector3(0.0f);  // the last leg returns home
  Random& rnd = world_.random();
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

void Tweens::apply_shake(std::uint32_t i, float e) {
  Cold& c = cold_[i];
  const bool planar = hot_[i].kind == Kind::ShakeAnchored;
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
      c.seg_cur = shake_offset(c, c.segment, planar);
    }
    v += c.seg_prev + (c.seg_cur - c.seg_prev) * u;
    if (hot_[i].flags & kSnap) v = round3(v);
  }
  if (planar) {
    static_cast<RectTransform*>(c.target)->anchored_position = Vector2(v);
  } else {
    static_cast<Transform*>(c.target)->set_local_position(v);
  }
}

// ---- sequences --------------------------------------------------------------------------------

double Tweens::span(std::uint32_t i) const {
  const Hot& h = hot_[i];
  const double dur = h.kind == Kind::Sequence ? sequence_length(i) : h.duration;
  return h.delay + dur * static_cast<double>(h.loops > 0 ? h.loops : 1);
}

double Tweens::sequence_length(std::uint32_t i) const {
  const Cold& c = cold_[i];
  if (hot_[i].flags & kStarted) return c.end;
  double len = c.end;
  for (std::uint32_t e = c.first; e != kNone; e = entries_[e].next) {
    const Entry& en = entries_[e];
    if (en.child != kNone && gens_[en.child] == en.child_gen) len = std::max(len, en.at + span(en.child));
  }
  return len;
}

bool Tweens::contains(std::uint32_t seq, std::uint32_t needle) const {
  if (hot_[seq].kind != Kind::Sequence) return false;
  for (std::uint32_t e = cold_[seq].first; e != kNone; e = entries_[e].next) {
    const Entry& en = entries_[e];
    if (en.child == kNone || gens_[en.child] != en.child_gen) continue;
    if (en.child == needle || contains(en.child, needle)) return true;
  }
  return false;
}

void Tweens::seq_add(std::uint32_t seq, std::uint32_t seq_gen, double at, std::uint32_t child,
                     std::uint32_t child_gen, TweenCallback fn, bool appended) {
  if (!valid(seq, seq_gen)) return;
  if (hot_[seq].flags & kStarted) {
    world_.log().warning("tweens: steps cannot be added to a sequence that has started");
    return;
  }
  if (child != kNone) {
    if (!valid(child, child_gen) || child == seq) return;
    if ((hot_[child].flags & (kNested | kStarted)) || contains(child, seq)) {
      world_.log().warning("tweens: a tween that has started or belongs to a sequence cannot be added to one");
      return;
    }
    hot_[child].flags |= kNested;
  }
  at = std::max(0.0, at);
  const std::uint32_t e = new_entry();
  Entry& en = entries_[e];
  en.at = at;
  en.child = child;
  en.child_gen = child_gen;
  en.callback = std::move(fn);
  // Keep entries in time order; equal times stay in the order they were added.
  Cold& c = cold_[seq];
  std::uint32_t after = c.last;
  while (after != kNone && entries_[after].at > at) after = entries_[after].prev;
  en.prev = after;
  en.next = after == kNone ? c.first : entries_[after].next;
  if (en.next != kNone) {
    entries_[en.next].prev = e;
  } else {
    c.last = e;
  }
  if (after != kNone) {
    entries_[after].next = e;
  } else {
    c.first = e;
  }
  if (child != kNone) {
    if (appended) c.last_start = at;
    c.end = std::max(c.end, at + span(child));
  } else {
    c.end = std::max(c.end, at);
  }
}

// Plays of a sequence: finish the plays crossed, then move to p (0..1) of play k.
void Tweens::seq_advance(std::uint32_t i, std::int64_t k, double p) {
  const double len = cold_[i].end;
  while (hot_[i].pass < k) {
    const bool forwards = !((hot_[i].flags & kYoyo) && (hot_[i].pass & 1));
    seq_move(i, forwards ? len : 0.0);
    if (hot_[i].state != State::Alive) return;
    ++hot_[i].pass;
    fire(&Cold::on_loop, i, false);
    if (hot_[i].state != State::Alive) return;
    if (!(hot_[i].flags & kYoyo)) seq_rewind(i);
    if (hot_[i].state != State::Alive) return;
  }
  if (k < hot_[i].pass) hot_[i].pass = static_cast<std::int32_t>(k);
  const bool forwards = !((hot_[i].flags & kYoyo) && (k & 1));
  const double f = forwards ? p : 1.0 - p;
  // Linear stays in double so callbacks land on the frame their time falls in.
  const double e = hot_[i].ease == Ease::Linear ? f : static_cast<double>(engine::ease(hot_[i].ease, static_cast<float>(f)));
  seq_move(i, e == 1.0 ? len : e * len);
}

// Moves the play head of sequence i to q, running the steps and callbacks it passes.
void Tweens::seq_move(std::uint32_t i, double q) {
  const double from = cold_[i].position;
  if (q >= from) {
    for (std::uint32_t e = cold_[i].first; e != kNone;) {
      const double at = entries_[e].at;
      if (at > q + kEps) break;
      const std::uint32_t child = entries_[e].child;
      if (child == kNone) {
        if (at > from + kEps || (from < 0 && at <= kEps)) fire_entry(e);
      } else if (valid(child, entries_[e].child_gen)) {
        const double length = span(child);
        const double target = std::min(q - at, length);
        if (!((hot_[child].flags & kAtEnd) && target + kEps >= length)) evaluate(child, std::max(0.0, target), false);
      }
      if (hot_[i].state != State::Alive) return;
      e = entries_[e].next;
    }
  } else {
    for (std::uint32_t e = cold_[i].last; e != kNone;) {
      const double at = entries_[e].at;
      const std::uint32_t child = entries_[e].child;
      if (child == kNone) {
        if (at + kEps < from && at + kEps >= q) fire_entry(e);
      } else if (valid(child, entries_[e].child_gen) && (hot_[child].flags & kStarted)) {
        const double target = std::clamp(q - at, 0.0, span(child));
        if (target != hot_[child].elapsed) evaluate(child, target, false);
      }
      if (hot_[i].state != State::Alive) return;
      e = entries_[e].prev;
    }
  }
  cold_[i].position = q;
}

// Puts every started step of sequence i back to its start value, without callbacks, for the
// next play of a restart loop.
void Tweens::seq_rewind(std::uint32_t i) {
  for (std::uint32_t e = cold_[i].last; e != kNone;) {
    const std::uint32_t child = entries_[e].child;
    if (child != kNone && valid(child, entries_[e].child_gen) && (hot_[child].flags & kStarted)) {
      hot_[child].elapsed = 0;
      seq_rewind_step(child);
    }
    if (hot_[i].state != State::Alive) return;
    e = entries_[e].prev;
  }
  cold_[i].position = -1;
}

void Tweens::seq_rewind_step(std::uint32_t i) {
  Hot& h = hot_[i];
  set_flag(h.flags, kAtEnd, false);
  h.pass = 0;
  if (h.kind == Kind::Sequence) {
    seq_rewind(i);
  } else {
    apply(i, 0.0f);
  }
}

// ---- making tweens ----------------------------------------------------------------------------

Tween Tweens::value(float from, float to, double duration, void (*setter)(void*, float), void* context) {
  const std::uint32_t i = make(Kind::Float, duration, nullptr, nullptr, nullptr, nullptr);
  Hot& h = hot_[i];
  h.from = from;
  h.to = to;
  h.set = setter ? setter : [](void*, float) {};
  h.ctx = context;
  return handle(i);
}

Tween Tweens::make_vector(Kind kind, Transform& t, const Vector3& to, double duration, std::uint8_t mask) {
  GameObject& g = t.game_object();
  const std::uint32_t i = make(kind, duration, &t, &t, &g, g.liveness());
  cold_[i].to = Vector4(to, 0.0f);
  cold_[i].mask = mask;
  return handle(i);
}

Tween Tweens::make_ui(Kind kind, void* target, Component& c, const Vector4& to, double duration, std::uint8_t mask) {
  const std::uint32_t i = make(kind, duration, target, static_cast<const void*>(&c), &c.game_object(), c.liveness());
  cold_[i].to = to;
  cold_[i].mask = mask;
  return handle(i);
}

Tween Tweens::move(Transform& t, const Vector3& to, double d) { return make_vector(Kind::Position, t, to, d, 0x7); }
Tween Tweens::move_x(Transform& t, float to, double d) { return make_vector(Kind::Position, t, {to, 0, 0}, d, 0x1); }
Tween Tweens::move_y(Transform& t, float to, double d) { return make_vector(Kind::Position, t, {0, to, 0}, d, 0x2); }
Tween Tweens::move_z(Transform& t, float to, double d) { return make_vector(Kind::Position, t, {0, 0, to}, d, 0x4); }
Tween Tweens::move_local(Transform& t, const Vector3& to, double d) {
  return make_vector(Kind::LocalPosition, t, to, d, 0x7);
}
Tween Tweens::move_local_x(Transform& t, float to, double d) {
  return make_vector(Kind::LocalPosition, t, {to, 0, 0}, d, 0x1);
}
Tween Tweens::move_local_y(Transform& t, float to, double d) {
  return make_vector(Kind::LocalPosition, t, {0, to, 0}, d, 0x2);
}
Tween Tweens::move_local_z(Transform& t, float to, double d) {
  return make_vector(Kind::LocalPosition, t, {0, 0, to}, d, 0x4);
}

Tween Tweens::rotate(Transform& t, const Vector3& euler_degrees, double d, RotateMode mode) {
  Tween tw = make_vector(Kind::Rotation, t, euler_degrees, d, 0x7);
  if (mode == RotateMode::Fast) hot_[tw.slot()].flags |= kFastRot;
  return tw;
}
Tween Tweens::rotate_local(Transform& t, const Vector3& euler_degrees, double d, RotateMode mode) {
  Tween tw = make_vector(Kind::LocalRotation, t, euler_degrees, d, 0x7);
  if (mode == RotateMode::Fast) hot_[tw.slot()].flags |= kFastRot;
  return tw;
}

Tween Tweens::rotate_to(Transform& t, const Quaternion& to, double d) {
  Tween tw = make_vector(Kind::Rotation, t, Vector3(0.0f), d, 0x7);
  cold_[tw.slot()].q_to = glm::normalize(to);
  cold_[tw.slot()].q_given = true;
  return tw;
}

Tween Tweens::scale(Transform& t, const Vector3& to, double d) { return make_vector(Kind::LocalScale, t, to, d, 0x7); }
Tween Tweens::scale(Transform& t, float to, double d) { return make_vector(Kind::LocalScale, t, Vector3(to), d, 0x7); }
Tween Tweens::scale_x(Transform& t, float to, double d) { return make_vector(Kind::LocalScale, t, {to, 0, 0}, d, 0x1); }
Tween Tweens::scale_y(Transform& t, float to, double d) { return make_vector(Kind::LocalScale, t, {0, to, 0}, d, 0x2); }
Tween Tweens::scale_z(Transform& t, float to, double d) { return make_vector(Kind::LocalScale, t, {0, 0, to}, d, 0x4); }

Tween Tweens::anchor(RectTransform& r, const Vector2& to, double d) {
  return make_ui(Kind::Anchored, &r, r, Vector4(to, 0.0f, 0.0f), d, 0x3);
}
Tween Tweens::anchor_x(RectTransform& r, float to, double d) {
  return make_ui(Kind::Anchored, &r, r, Vector4(to, 0.0f, 0.0f, 0.0f), d, 0x1);
}
Tween Tweens::anchor_y(RectTransform& r, float to, double d) {
  return make_ui(Kind::Anchored, &r, r, Vector4(0.0f, to, 0.0f, 0.0f), d, 0x2);
}
Tween Tweens::fill(Image& image, float to, double d) {
  return make_ui(Kind::Fill, &image, image, Vector4(to, 0.0f, 0.0f, 0.0f), d, 0x1);
}
Tween Tweens::fade(Graphic& graphic, float alpha, double d) {
  return make_ui(Kind::Alpha, &graphic, graphic, Vector4(alpha, 0.0f, 0.0f, 0.0f), d, 0x1);
}
Tween Tweens::color(Graphic& graphic, const Color& to, double d) {
  return make_ui(Kind::Colour, &graphic, graphic, to.vec(), d, 0xF);
}
Tween Tweens::fade(CanvasGroup& group, float alpha, double d) {
  return make_ui(Kind::GroupAlpha, &group, group, Vector4(alpha, 0.0f, 0.0f, 0.0f), d, 0x1);
}

Tween Tweens::shake_options(Tween tw, int vibrato, float randomness, bool snapping, bool fade_out) {
  Cold& c = cold_[tw.slot()];
  c.vibrato = std::max(1, vibrato);
  c.randomness = std::clamp(randomness, 0.0f, 180.0f);
  c.fade_out = fade_out;
  if (snapping) hot_[tw.slot()].flags |= kSnap;
  return tw;
}

Tween Tweens::shake_position(Transform& t, double duration, const Vector3& strength, int vibrato, float randomness,
                             bool snapping, bool fade_out) {
  return shake_options(make_vector(Kind::ShakePosition, t, strength, duration, 0x7), vibrato, randomness, snapping,
                       fade_out);
}
Tween Tweens::shake_position(Transform& t, double duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fade_out) {
  return shake_position(t, duration, Vector3(strength), vibrato, randomness, snapping, fade_out);
}
Tween Tweens::shake_anchor(RectTransform& r, double duration, const Vector2& strength, int vibrato, float randomness,
                           bool snapping, bool fade_out) {
  return shake_options(make_ui(Kind::ShakeAnchored, &r, r, Vector4(strength, 0.0f, 0.0f), duration, 0x3), vibrato,
                       randomness, snapping, fade_out);
}
Tween Tweens::shake_anchor(RectTransform& r, double duration, float strength, int vibrato, float randomness,
                           bool snapping, bool fade_out) {
  return shake_anchor(r, duration, Vector2(strength), vibrato, randomness, snapping, fade_out);
}

Tween Tweens::punch_options(Tween tw, int vibrato, float elasticity) {
  cold_[tw.slot()].vibrato = std::max(1, vibrato);
  cold_[tw.slot()].randomness = std::clamp(elasticity, 0.0f, 1.0f);
  return tw;
}

Tween Tweens::punch_position(Transform& t, const Vector3& punch, double d, int vibrato, float elasticity) {
  return punch_options(make_vector(Kind::PunchPosition, t, punch, d, 0x7), vibrato, elasticity);
}
Tween Tweens::punch_scale(Transform& t, const Vector3& punch, double d, int vibrato, float elasticity) {
  return punch_options(make_vector(Kind::PunchScale, t, punch, d, 0x7), vibrato, elasticity);
}
Tween Tweens::punch_rotation(Transform& t, const Vector3& punch, double d, int vibrato, float elasticity) {
  return punch_options(make_vector(Kind::PunchRotation, t, punch, d, 0x7), vibrato, elasticity);
}
Tween Tweens::punch_anchor(RectTransform& r, const Vector2& punch, double d, int vibrato, float elasticity) {
  return punch_options(make_ui(Kind::PunchAnchored, &r, r, Vector4(punch, 0.0f, 0.0f), d, 0x3), vibrato, elasticity);
}

Sequence Tweens::sequence() {
  const std::uint32_t i = make(Kind::Sequence, 0.0, nullptr, nullptr, nullptr, nullptr);
  return Sequence(this, i, gens_[i]);
}

// ---- delayed calls ----------------------------------------------------------------------------

DelayedCall Tweens::after_game(double seconds, std::function<void()> fn, const Object* link) {
  return world_.scheduler().after_game(seconds, std::move(fn), link);
}
DelayedCall Tweens::after_real(double seconds, std::function<void()> fn, const Object* link) {
  return world_.scheduler().after_real(seconds, std::move(fn), link);
}
void Tweens::cancel(DelayedCall call) { world_.scheduler().cancel(call); }
bool Tweens::pending(DelayedCall call) const { return world_.scheduler().pending(call); }

// ---- killing ----------------------------------------------------------------------------------

void Tweens::kill_slot(std::uint32_t i, bool complete) {
  if (hot_[i].state != State::Alive) return;
  if (complete) evaluate(i, hot_[i].elapsed, true);
  mark_dead(i);
}

int Tweens::kill_matching(bool complete, const void* id, const GameObject* object) {
  int n = 0;
  const std::size_t size = hot_.size();  // tweens made by on-complete calls are spared
  for (std::size_t k = 0; k < size; ++k) {
    const auto i = static_cast<std::uint32_t>(k);
    if (hot_[i].state != State::Alive) continue;
    const Cold& c = cold_[i];
    if ((id && c.id == id) || (object && c.object == object)) {
      kill_slot(i, complete);
      ++n;
    }
  }
  return n;
}

int Tweens::count_matching(const void* id, const GameObject* object) const {
  int n = 0;
  for (std::size_t k = 0; k < hot_.size(); ++k) {
    if (hot_[k].state != State::Alive) continue;
    const Cold& c = cold_[k];
    if ((id && c.id == id) || (object && c.object == object)) ++n;
  }
  return n;
}

int Tweens::kill(const void* target, bool complete) { return target ? kill_matching(complete, target, nullptr) : 0; }
int Tweens::kill(const Component& c, bool complete) { return kill_matching(complete, &c, nullptr); }
int Tweens::kill(const GameObject& object, bool complete) { return kill_matching(complete, nullptr, &object); }
int Tweens::kill_all(bool complete) {
  int n = 0;
  const std::size_t size = hot_.size();
  for (std::size_t k = 0; k < size; ++k) {
    const auto i = static_cast<std::uint32_t>(k);
    // Steps go with their sequence.
    if (hot_[i].state == State::Alive && !(hot_[i].flags & kNested)) {
      kill_slot(i, complete);
      ++n;
    }
  }
  return n;
}
int Tweens::count(const void* target) const { return target ? count_matching(target, nullptr) : 0; }
int Tweens::count(const Component& c) const { return count_matching(&c, nullptr); }
int Tweens::count(const GameObject& object) const { return count_matching(nullptr, &object); }

// ---- handles ----------------------------------------------------------------------------------

Sequence& Sequence::append(Tween step) {
  if (active()) {
    const double at = owner_->cold_[slot_].end;
    owner_->seq_add(slot_, generation_, at, step.slot(), step.generation(), nullptr, true);
  }
  return *this;
}

Sequence& Sequence::join(Tween step) {
  if (active()) {
    const double at = owner_->cold_[slot_].last_start;
    owner_->seq_add(slot_, generation_, at, step.slot(), step.generation(), nullptr, false);
  }
  return *this;
}

Sequence& Sequence::insert(double at, Tween step) {
  if (active()) owner_->seq_add(slot_, generation_, at, step.slot(), step.generation(), nullptr, false);
  return *this;
}

Sequence& Sequence::append_interval(double seconds) {
  if (active() && !started() && seconds > 0) owner_->cold_[slot_].end += seconds;
  return *this;
}

Sequence& Sequence::prepend_interval(double seconds) {
  if (!active() || started() || !(seconds > 0)) return *this;
  auto& c = owner_->cold_[slot_];
  for (std::uint32_t e = c.first; e != Tweens::kNone; e = owner_->entries_[e].next) owner_->entries_[e].at += seconds;
  c.end += seconds;
  c.last_start += seconds;
  return *this;
}

Sequence& Sequence::append_callback(TweenCallback fn) {
  if (active()) owner_->seq_add(slot_, generation_, owner_->cold_[slot_].end, Tweens::kNone, 0, std::move(fn), false);
  return *this;
}

Sequence& Sequence::insert_callback(double at, TweenCallback fn) {
  if (active()) owner_->seq_add(slot_, generation_, at, Tweens::kNone, 0, std::move(fn), false);
  return *this;
}

double Sequence::duration() const { return active() ? owner_->sequence_length(slot_) : 0.0; }

}  // namespace engine
