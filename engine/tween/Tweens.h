#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFn.h"
#include "engine/tween/Tween.h"

namespace engine {

class World;
class Transform;
class GameObject;
class Component;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

// The tween facility: moves, turns, scales, fades, fills, shakes, punches and sequences over
// the world's two clocks, plus delayed calls.
//
// Timing: a tween made in frame F first moves in the tween update of frame F+1, by that
// frame's delta, so a zero-length tween applies its end value at the next tween update. It
// takes its start value from the target when its delay has run out. Tweens update in the
// order they were made, so of two tweens on one value the later one wins. A tween whose
// target (or linked object) is destroyed is killed without callbacks.
//
// Storage: tweens live in pooled slots that are reused; after warm-up making, running and
// ending tweens allocates nothing unless a callback captures more than fits inline.
class Tweens {
 public:
  explicit Tweens(World& world);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Advances every running tween; run by the world once a frame.
  void update();

  // ---- any float ---------------------------------------------------------------------------
  // From `from` to `to`, handing each value to `setter`.
  template <class F>
  Tween value(float from, float to, double duration, F&& setter);
  // The same through a plain function and its context (no callable kept at all).
  Tween value(float from, float to, double duration, void (*setter)(void*, float), void* context);
  // From what `getter` reads when the tween starts to `end`.
  template <class G, class F>
  Tween to(G&& getter, F&& setter, float end, double duration);

  // ---- transforms --------------------------------------------------------------------------
  Tween move(Transform& t, const Vector3& to, double duration);
  Tween move_x(Transform& t, float to, double duration);
  Tween move_y(Transform& t, float to, double duration);
  Tween move_z(Transform& t, float to, double duration);
  Tween move_local(Transform& t, const Vector3& to, double duration);
  Tween move_local_x(Transform& t, float to, double duration);
  Tween move_local_y(Transform& t, float to, double duration);
  Tween move_local_z(Transform& t, float to, double duration);
  // To world (or local) Euler angles in degrees.
  Tween rotate(Transform& t, const Vector3& euler_degrees, double duration, RotateMode mode = RotateMode::Fast);
  Tween rotate_local(Transform& t, const Vector3& euler_degrees, double duration, RotateMode mode = RotateMode::Fast);
  // To a world orientation, along the shortest arc.
  Tween rotate_to(Transform& t, const Quaternion& to, double duration);
  Tween scale(Transform& t, const Vector3& to, double duration);
  Tween scale(Transform& t, float to, double duration);
  Tween scale_x(Transform& t, float to, double duration);
  Tween scale_y(Transform& t, float to, double duration);
  Tween scale_z(Transform& t, float to, double duration);

  // ---- UI ----------------------------------------------------------------------------------
  Tween anchor(RectTransform& r, const Vector2& to, double duration);
  Tween anchor_x(RectTransform& r, float to, double duration);
  Tween anchor_y(RectTransform& r, float to, double duration);
  Tween fill(Image& image, float to, double duration);
  Tween fade(Graphic& graphic, float alpha, double duration);
  Tween color(Graphic& graphic, const Color& to, double duration);
  Tween fade(CanvasGroup& group, float alpha, double duration);

  // ---- shakes and punches --------------------------------------------------------------------
  // Jolts the local position around where it starts: about `vibrato` changes of direction a
  // second, each turning away from the reverse of the last by up to `randomness` degrees, with
  // the reach falling to nothing by the end when `fade_out` is set; `snapping` keeps whole
  // units. Ends where it started. Linear unless eased otherwise.
  Tween shake_position(Transform& t, double duration, const Vector3& strength, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fade_out = true);
  Tween shake_position(Transform& t, double duration, float strength = 1.0f, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fade_out = true);
  Tween shake_anchor(RectTransform& r, double duration, const Vector2& strength, int vibrato = 10,
                     float randomness = 90.0f, bool snapping = false, bool fade_out = true);
  Tween shake_anchor(RectTransform& r, double duration, float strength = 100.0f, int vibrato = 10,
                     float randomness = 90.0f, bool snapping = false, bool fade_out = true);
  // Kicks the value towards `punch` and lets it swing back and settle where it started, about
  // `vibrato` swings a second; `elasticity` (0..1) is how far it swings past the start.
  Tween punch_position(Transform& t, const Vector3& punch, double duration, int vibrato = 10, float elasticity = 1.0f);
  Tween punch_scale(Transform& t, const Vector3& punch, double duration, int vibrato = 10, float elasticity = 1.0f);
  // Local Euler angles, in degrees.
  Tween punch_rotation(Transform& t, const Vector3& punch, double duration, int vibrato = 10,
                       float elasticity = 1.0f);
  Tween punch_anchor(RectTransform& r, const Vector2& punch, double duration, int vibrato = 10,
                     float elasticity = 1.0f);

  // ---- sequences ---------------------------------------------------------------------------
  // An empty sequence (linear ease unless told otherwise).
  Sequence sequence();

  // ---- delayed calls -----------------------------------------------------------------------
  // They belong to no object unless linked: a linked call is dropped once its object is gone.
  DelayedCall after_game(double seconds, std::function<void()> fn, const Object* link = nullptr);
  DelayedCall after_real(double seconds, std::function<void()> fn, const Object* link = nullptr);
  void cancel(DelayedCall call);
  bool pending(DelayedCall call) const;

  // ---- killing -----------------------------------------------------------------------------
  // Ends every tween of a target (a transform, a component, or any id given to id()); with
  // `complete` each first jumps to its end and calls on-complete. Returns how many ended.
  int kill(const void* target, bool complete = false);
  int kill(const Transform& t, bool complete = false) { return kill(static_cast<const void*>(&t), complete); }
  int kill(const Component& c, bool complete = false);
  // Every tween whose target is the object's transform or one of its components.
  int kill(const GameObject& object, bool complete = false);
  int kill_all(bool complete = false);
  // Running tweens of a target (or of an object's transform and components).
  int count(const void* target) const;
  int count(const Transform& t) const { return count(static_cast<const void*>(&t)); }
  int count(const Component& c) const;
  int count(const GameObject& object) const;

  // Tweens alive (waiting, running or inside a running sequence).
  std::size_t alive() const { return alive_; }
  // Slots made so far (the pool's size).
  std::size_t capacity() const { return hot_.size(); }

 private:
  template <class>
  friend class TweenControls;
  friend class Sequence;

  enum class Kind : std::uint8_t {
    Float, Position, LocalPosition, Anchored, Rotation, LocalRotation, LocalScale, Fill, Alpha, Colour,
    GroupAlpha, ShakePosition, ShakeAnchored, PunchPosition, PunchScale, PunchRotation, PunchAnchored, Sequence,
  };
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
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static void set_flag(std::uint8_t& flags, Flag flag, bool on) {
    flags = on ? static_cast<std::uint8_t>(flags | flag) : static_cast<std::uint8_t>(flags & ~flag);
  }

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
  // Everything else a tween may need.
  struct Cold {
    TweenCallback on_start, on_loop, on_complete;
    InlineFn<void(float), 32> setter;
    InlineFn<float(), 32> getter;
    std::shared_ptr<detail::Liveness> life;  // of the target
    std::shared_ptr<detail::Liveness> link;  // of a linked object
    std::uint64_t born = 0;  // frame it was made in
    void* target = nullptr;
    const void* id = nullptr;
    const GameObject* object = nullptr;
    Vector4 from{0.0f}, to{0.0f}, extra{0.0f};
    Quaternion q_from{1, 0, 0, 0}, q_to{1, 0, 0, 0};
    std::uint8_t mask = 0xF;  // components driven; the others are left as they are
    bool q_given = false;     // rotation given as an orientation, not as angles
    // shakes and punches
    int vibrato = 10;
    float randomness = 90.0f;  // shakes: degrees; punches: elasticity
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
  struct Entry {
    double at = 0;
    std::uint32_t child = kNone, child_gen = 0;  // a step, or kNone for a callback
    TweenCallback callback;
    std::uint32_t prev = kNone, next = kNone;
  };

  std::uint32_t make(Kind kind, double duration, void* target, const void* id, const GameObject* object,
                     std::shared_ptr<detail::Liveness> life);
  Tween handle(std::uint32_t i) { return Tween(this, i, gens_[i]); }
  bool valid(std::uint32_t i, std::uint32_t gen) const {
    return i < hot_.size() && gens_[i] == gen && hot_[i].state == State::Alive;
  }
  Tween make_vector(Kind kind, Transform& t, const Vector3& to, double duration, std::uint8_t mask);
  Tween make_ui(Kind kind, void* target, Component& c, const Vector4& to, double duration, std::uint8_t mask);
  // Vibrato, randomness, snapping and fade-out of a shake just made.
  Tween shake_options(Tween tw, int vibrato, float randomness, bool snapping, bool fade_out);
  // The elasticity of a punch is kept in the randomness field.
  Tween punch_options(Tween tw, int vibrato, float elasticity);

  void evaluate(std::uint32_t i, double t, bool force_end);
  void start(std::uint32_t i);
  void apply(std::uint32_t i, float e);
  void apply_shake(std::uint32_t i, float e);
  Vector3 shake_offset(Cold& c, int segment, bool planar);
  void seq_advance(std::uint32_t i, std::int64_t pass, double p);
  void seq_move(std::uint32_t i, double q);
  void seq_rewind(std::uint32_t i);
  void seq_rewind_step(std::uint32_t i);
  bool contains(std::uint32_t seq, std::uint32_t needle) const;
  double span(std::uint32_t i) const;
  double sequence_length(std::uint32_t i) const;
  void seq_add(std::uint32_t seq, std::uint32_t seq_gen, double at, std::uint32_t child, std::uint32_t child_gen,
               TweenCallback fn, bool appended);
  void fire(TweenCallback Cold::*which, std::uint32_t i, bool once);
  void fire_entry(std::uint32_t entry);
  void kill_slot(std::uint32_t i, bool complete);
  void mark_dead(std::uint32_t i);
  void release(std::uint32_t i);
  std::uint32_t new_entry();
  int kill_matching(bool complete, const void* id, const GameObject* object);
  int count_matching(const void* id, const GameObject* object) const;

  template <class F>
  void set_setter(std::uint32_t i, F&& setter);

  World& world_;
  std::vector<Hot> hot_;
  std::vector<std::uint32_t> gens_;
  std::deque<Cold> cold_;  // a deque keeps the callables' addresses put as the pool grows
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_, free_entries_;
  std::vector<std::uint32_t> active_, pending_;
  std::size_t alive_ = 0;
  bool updating_ = false;
};

// ---- template members -------------------------------------------------------------------------

template <class F>
void Tweens::set_setter(std::uint32_t i, F&& setter) {
  using D = std::decay_t<F>;
  Hot& h = hot_[i];
  if constexpr (std::is_trivially_copyable_v<D> && sizeof(D) <= sizeof(void*) && alignof(D) <= alignof(void*)) {
    // Small enough to ride in the context pointer itself.
    void* packed = nullptr;
    std::memcpy(&packed, &setter, sizeof(D));
    h.ctx = packed;
    h.set = [](void* ctx, float v) {
      alignas(D) unsigned char buf[sizeof(D)];
      std::memcpy(buf, &ctx, sizeof(D));
      (*std::launder(reinterpret_cast<D*>(buf)))(v);
    };
  } else {
    Cold& c = cold_[i];
    c.setter = InlineFn<void(float), 32>(std::forward<F>(setter));
    h.ctx = &c.setter;
    h.set = &InlineFn<void(float), 32>::invoke;
  }
}

template <class F>
Tween Tweens::value(float from, float to, double duration, F&& setter) {
  const std::uint32_t i = make(Kind::Float, duration, nullptr, nullptr, nullptr, nullptr);
  hot_[i].from = from;
  hot_[i].to = to;
  set_setter(i, std::forward<F>(setter));
  return handle(i);
}

template <class G, class F>
Tween Tweens::to(G&& getter, F&& setter, float end, double duration) {
  const std::uint32_t i = make(Kind::Float, duration, nullptr, nullptr, nullptr, nullptr);
  hot_[i].to = end;
  cold_[i].getter = InlineFn<float(), 32>(std::forward<G>(getter));
  set_setter(i, std::forward<F>(setter));
  hot_[i].flags |= kSlow;  // the start value is read when it starts
  return handle(i);
}

template <class Self>
bool TweenControls<Self>::active() const {
  return owner_ && owner_->valid(slot_, generation_);
}

template <class Self>
bool TweenControls<Self>::started() const {
  return active() && (owner_->hot_[slot_].flags & Tweens::kStarted);
}

template <class Self>
Self& TweenControls<Self>::delay(double seconds) {
  if (active()) owner_->hot_[slot_].delay = seconds > 0 ? seconds : 0.0;
  return self();
}

template <class Self>
Self& TweenControls<Self>::ease(Ease e) {
  if (active()) owner_->hot_[slot_].ease = e;
  return self();
}

template <class Self>
Self& TweenControls<Self>::loops(int count, LoopType type) {
  if (active()) {
    auto& h = owner_->hot_[slot_];
    h.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    Tweens::set_flag(h.flags, Tweens::kYoyo, type == LoopType::Yoyo);
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::real_time(bool on) {
  if (active()) Tweens::set_flag(owner_->hot_[slot_].flags, Tweens::kReal, on);
  return self();
}

template <class Self>
Self& TweenControls<Self>::on_start(TweenCallback fn) {
  if (active()) owner_->cold_[slot_].on_start = std::move(fn);
  return self();
}

template <class Self>
Self& TweenControls<Self>::on_loop(TweenCallback fn) {
  if (active()) {
    owner_->cold_[slot_].on_loop = std::move(fn);
    owner_->hot_[slot_].flags |= Tweens::kSlow;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::on_complete(TweenCallback fn) {
  if (active()) owner_->cold_[slot_].on_complete = std::move(fn);
  return self();
}

template <class Self>
Self& TweenControls<Self>::link(const Object& object) {
  if (active()) {
    owner_->cold_[slot_].link = object.liveness();
    owner_->hot_[slot_].flags |= Tweens::kSlow;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::id(const void* target) {
  if (active()) owner_->cold_[slot_].id = target;
  return self();
}

template <class Self>
void TweenControls<Self>::kill(bool complete) {
  if (active()) owner_->kill_slot(slot_, complete);
}

}  // namespace engine
