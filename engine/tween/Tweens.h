#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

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

namespace detail::tween {
class Pool;
}

// Only the world makes its tweens and runs their update.
class TweensKey {
  TweensKey() = default;
  friend class World;
};

// The tween facility: moves, turns, scales, fades, fills, shakes, punches and sequences over
// the world's two clocks, plus delayed calls.
//
// Timing: a tween made in frame F first moves in the tween update of frame F+1, by that
// frame's delta, so a zero-length tween applies its end value at the next tween update. It
// takes its start value from the target when its delay has run out. Tweens update in the
// order they were made, so of two tweens on one value the later one wins. A tween whose
// target (or linked object) is destroyed is killed without callbacks.
//
// Non-finite times are refused with a warning: a duration or a delayed call's delay is then
// zero, a delay or a sequence interval keeps its previous value, a sequence step or callback at
// such a time is not added.
//
// Storage: tweens live in pooled slots that are reused; after warm-up making, running and
// ending tweens allocates nothing unless a callback captures more than fits inline.
class Tweens {
 public:
  Tweens(TweensKey, World& world);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Advances every running tween; run by the world once a frame.
  void update(TweensKey);

  // ---- any float ---------------------------------------------------------------------------
  // From `from` to `to`, handing each value to `setter`.
  template <class F>
  Tween value(float from, float to, double duration, F&& setter);
  // The same through a plain function and its context (no callable kept at all).
  Tween value(float from, float to, double duration, void (*setter)(void*, float), void* context);
  // From what `getter` reads when the tween starts to `end`.
  template <class G, class F>
  Tween to(G&& getter, F&& setter, float end, double duration);

  // ---- a float of the caller's -------------------------------------------------------------
  // Writes the float itself, with no call per frame (the cheapest tween there is). Its id is
  // the float's address, so kill(target) ends it. Nothing ties it to the float's owner: link
  // it to the owner (link(object)), or kill it, before the float goes.
  Tween value(float* target, float from, float to, double duration);
  // From the value the float has when the tween starts to `end`.
  Tween to(float* target, float end, double duration);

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
  std::size_t alive() const;
  // Slots made so far (the pool's size).
  std::size_t capacity() const;

 private:
  template <class>
  friend class TweenControls;
  friend class Sequence;

  using FloatSetter = InlineFn<void(float), 32>;
  using FloatGetter = InlineFn<float(), 32>;

  // Makes a float tween handing its values to `set(ctx, v)`.
  Tween make_float(float from, float to, double duration, void (*set)(void*, float), void* ctx);
  // The same through a kept callable (when it does not fit in the context pointer) and, with
  // a getter, from the value read when the tween starts.
  Tween make_float(float from, float to, double duration, void (*set)(void*, float), void* ctx, FloatSetter&& setter,
                   FloatGetter&& getter);
  Tween handle(std::uint32_t i);

  // A setter small enough rides in the context pointer itself, so most tweens keep no callable.
  template <class D>
  static constexpr bool kPacks =
      std::is_trivially_copyable_v<D> && sizeof(D) <= sizeof(void*) && alignof(D) <= alignof(void*);
  template <class D>
  static void packed_call(void* ctx, float v) {
    alignas(D) unsigned char buf[sizeof(D)];
    std::memcpy(buf, &ctx, sizeof(D));
    (*std::launder(reinterpret_cast<D*>(buf)))(v);
  }
  template <class F>
  Tween float_tween(float from, float to, double duration, F&& setter, FloatGetter&& getter);

  int kill_matching(bool complete, const void* id, const GameObject* object);
  int count_matching(const void* id, const GameObject* object) const;

  std::unique_ptr<detail::tween::Pool> pool_;
};

// ---- template members -------------------------------------------------------------------------

template <class F>
Tween Tweens::float_tween(float from, float to, double duration, F&& setter, FloatGetter&& getter) {
  using D = std::decay_t<F>;
  if constexpr (kPacks<D>) {
    void* packed = nullptr;
    std::memcpy(&packed, &setter, sizeof(D));
    if (!getter) return make_float(from, to, duration, &packed_call<D>, packed);
    return make_float(from, to, duration, &packed_call<D>, packed, FloatSetter(), std::move(getter));
  } else {
    return make_float(from, to, duration, nullptr, nullptr, FloatSetter(std::forward<F>(setter)), std::move(getter));
  }
}

template <class F>
Tween Tweens::value(float from, float to, double duration, F&& setter) {
  return float_tween(from, to, duration, std::forward<F>(setter), FloatGetter());
}

template <class G, class F>
Tween Tweens::to(G&& getter, F&& setter, float end, double duration) {
  return float_tween(0.0f, end, duration, std::forward<F>(setter), FloatGetter(std::forward<G>(getter)));
}

}  // namespace engine
