#pragma once
// Private to engine/tween: the storage behind `Tweens`. Nothing outside this folder includes it.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFn.h"
#include "engine/tween/Tween.h"

namespace engine {

class World;
class GameObject;

namespace detail::tween {

enum class Kind : std::uint8_t {
  Float, Position, LocalPosition, Anchored, Rotation, LocalRotation, LocalScale, Fill, Alpha, Colour,
  GroupAlpha, ShakePosition, ShakeAnchored, PunchPosition, PunchScale, PunchRotation, PunchAnchored, Sequence,
};
inline constexpr std::size_t kKindCount = static_cast<std::size_t>(Kind::Sequence) + 1;

enum class State : std::uint8_t { Free, Alive, Dead };

enum Flag : std::uint8_t {
  kReal = 1,      // runs on real time
  kYoyo = 2,
  kStarted = 4,   // delay over, start value taken
  kNested = 8,    // a step of a sequence, driven by it
  kSlow = 16,     // not a plain float tween: always take the general path
  kAtEnd = 32,    // a nested step resting at its end
  kFastRot = 64,  // rotation by Euler angles
  kSnap = 128,
};
inline void set_flag(std::uint8_t& flags, Flag flag, bool on) {
  flags = on ? static_cast<std::uint8_t>(flags | flag) : static_cast<std::uint8_t>(flags & ~flag);
}

inline constexpr std::uint32_t kNone = UINT32_MAX;

class Pool;

using FloatSetter = InlineFn<void(float), 32>;
using FloatGetter = InlineFn<float(), 32>;

// What the per-frame loop reads for a plain float tween: one cache line.
struct Hot {
  double elapsed = 0;  // time on its clock since it was made, delay included
  double delay = 0;
  double duration = 0;
  float from = 0;
  float to = 0;
  std::int32_t loops = 1;  // -1 forever
  std::int32_t pass = 0;   // plays completed
  Kind kind = Kind::Float;
  Ease ease = kDefaultEase;
  State state = State::Free;
  std::uint8_t flags = 0;
  float inv_duration = 0;  // 1 / duration, 0 for zero-length tweens
  void (*set)(void*, float) = nullptr;
  void* ctx = nullptr;
};
static_assert(sizeof(Hot) <= 64);

// Hands a float tween's value to its target: the setter, or the float itself when it has none.
inline void write_float(const Hot& h, float v) {
  if (h.set) {
    h.set(h.ctx, v);
  } else {
    *static_cast<float*>(h.ctx) = v;
  }
}

// One entry of the run list: the tweens the frame moves, in the order they joined. A plain
// float tween in the middle of a play, without both a delay and a finished play behind it, is
// "fast": its entry carries all the frame needs, and its elapsed time is the entry's (in
// `Pool::run_time`, beside, as that is all the frame writes), so the frame neither visits its
// slot nor dispatches on its ease one tween at a time. Any other entry names only its slot and
// goes the general way. Whatever reads or changes a fast tween from outside the frame settles
// it first (`Pool::settle`).
struct Run {
  double base;      // its delay, or its plays completed times its duration (one of them is 0)
  double duration;
  void* ctx;        // the setter's context, or the float itself
  float inv_duration, from, span;  // span: to - from
  std::uint32_t tag;               // the bits below
};
static_assert(sizeof(Run) == 40);

// Tag bits of a run entry. Fast entries of one ease and one target form share the key bits,
// so a stretch of them is moved by one loop made for that ease.
inline constexpr std::uint32_t kRunEase = 0x1F;
inline constexpr std::uint32_t kRunFast = 0x20;
inline constexpr std::uint32_t kRunDirect = 0x40;  // writes a float, no setter
inline constexpr std::uint32_t kRunKey = kRunEase | kRunFast | kRunDirect;
inline constexpr std::uint32_t kRunReal = 0x80;
inline constexpr std::uint32_t kRunBack = 0x100;  // a yoyo's backward play
inline constexpr unsigned kRunSlotShift = 9;
inline constexpr std::uint32_t kRunMaxSlot = (1u << (32 - kRunSlotShift)) - 1;  // beyond: general way only
static_assert(kEaseCount <= 32, "an ease fits the tag's ease bits");

inline std::uint32_t run_slot(const Run& r) { return r.tag >> kRunSlotShift; }

// Everything else a tween may need.
struct Cold {
  TweenCallback on_start, on_loop, on_complete;
  FloatSetter setter;
  FloatGetter getter;
  std::shared_ptr<detail::Liveness> life;  // of the target
  std::shared_ptr<detail::Liveness> link;  // of a linked object
  std::uint64_t born = 0;  // frame it was made in
  std::uint32_t run = kNone;  // its fast entry in the run list, if it has one
  bool from_target = false;   // a float target's tween starts from the value the float then has
  void* target = nullptr;
  const void* id = nullptr;
  const GameObject* object = nullptr;
  Vector4 from{0.0f}, to{0.0f}, extra{0.0f};
  Quaternion q_from{1, 0, 0, 0}, q_to{1, 0, 0, 0};
  std::uint8_t mask = 0xF;  // components driven; the others are left as they are
  bool q_given = false;     // rotation given as an orientation, not as angles
  // shakes and punches
  int vibrato = 10;
  float randomness = 90.0f;  // shakes: degrees of turn between legs
  float elasticity = 1.0f;   // punches: how far a swing goes past the start (0..1)
  bool fade_out = true;
  int segments = 0;
  int segment = -1;
  Vector3 seg_prev{0.0f}, seg_cur{0.0f}, dir{0.0f};
  // sequences
  std::uint32_t first = kNone, last = kNone;  // entries in time order
  double end = 0;                             // where append puts the next step
  double last_start = 0;                      // where the step appended last starts
  double position = -1;                       // time within the current play; -1 before it
};

// A step or a callback on a sequence's time line.
struct Entry {
  double at = 0;
  std::uint32_t child = kNone, child_gen = 0;  // a step, or kNone for a callback
  TweenCallback callback;
  std::uint32_t prev = kNone, next = kNone;
};

// Seconds from a caller: a non-finite value is refused with a warning that says what and what
// happens instead. The check is inline and the warning out of line, as tweens are made by the
// thousand.
[[gnu::cold]] bool refuse_seconds(Pool& pool, double seconds, const char* what, const char* instead);
inline bool finite_seconds(Pool& pool, double seconds, const char* what, const char* instead) {
  return std::isfinite(seconds) || refuse_seconds(pool, seconds, what, instead);
}

// The slots of one world's tweens. Slots are reused from a free list; a slot's generation goes
// up when it is freed, so a handle of an ended tween never reaches the next one. A slot is freed
// only by the frame's update, never while one of its callbacks runs.
class Pool {
 public:
  explicit Pool(World& w) : world(w) {}

  // A fresh slot for a tween made this frame, joining the run at the next update.
  std::uint32_t make(Kind kind, double duration, void* target, const void* id, const GameObject* object,
                     std::shared_ptr<detail::Liveness> life);
  // Slots only ever come from this pool, which never shrinks.
  bool valid(std::uint32_t i, std::uint32_t gen) const {
    assert(i < hot.size() && "a tween handle's slot is always within its pool");
    return gens[i] == gen && hot[i].state == State::Alive;
  }
  // Ended but still holding its slot (with the steps of a sequence) until the next update.
  void mark_dead(std::uint32_t i);
  // Gives the slot (and a sequence's steps and entries) back to the free list.
  void release(std::uint32_t i);
  // Hands a fast tween's state back to its slot and makes its entry general: done before
  // anything outside the frame reads or changes the tween.
  void settle(std::uint32_t i) {
    Cold& c = cold[i];
    if (c.run == kNone) return;
    hot[i].elapsed = run_time[c.run];
    runs[c.run].tag &= ~kRunFast;
    c.run = kNone;
  }
  std::uint32_t new_entry();

  // Runs a callback of tween i; it may kill this tween or make others meanwhile.
  void fire(TweenCallback Cold::*which, std::uint32_t i, bool once);
  void fire_entry(std::uint32_t entry);

  World& world;
  std::vector<Hot> hot;
  std::vector<std::uint32_t> gens;
  std::deque<Cold> cold;  // a deque keeps the callables' addresses put as the pool grows
  std::vector<Entry> entries;
  std::vector<std::uint32_t> free, free_entries;
  std::vector<Run> runs;         // the run list, in joining order
  std::vector<double> run_time;  // elapsed time of each fast entry
  std::vector<void (*)(void*, float)> run_set;  // the setter of each fast entry (null: the float)
  std::vector<std::uint32_t> pending;
  std::size_t alive = 0;
  bool updating = false;
};

}  // namespace detail::tween
}  // namespace engine
