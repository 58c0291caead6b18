/*
 * Fills pool slots with what each kind of tween needs and hands back small handles to them. A
 * factory call asks the pool for a slot index, then writes the end value, component mask and
 * options into the hot and cold records at that same index, so the options can be set only after
 * the slot exists. Transform and UI tweens store no start value here, because it is read when the
 * tween starts. Playing and ending slots is left to the functions in detail::tween, while the kill
 * and count calls scan the slots for a matching id or object. Delayed calls never enter the pool
 * and go straight to the world's scheduler.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/internal/TweenPlayer.h"
#include "engine/tween/internal/TweenPool.h"
#include "engine/tween/internal/TweenShakes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using namespace detail::tween;

namespace {

// A tween of a transform: it dies with the transform's object.
std::uint32_t make_vector(Pool& pool, Kind kind, Transform& t, const Vector3& to, double duration,
                          std::uint8_t mask) {
  // The transform's address serves as both target and id, which is what kill(const Transform&)
  // compares against. The game object is stored as well, so that kill(const GameObject&) finds the
  // tween, and its liveness is what ends the tween with the object.
  GameObject& g = t.game_object();
  const std::uint32_t i = pool.make(kind, duration, &t, &t, &g, g.liveness());
  pool.cold[i].to = Vector4(to, 0.0f);
  // Bit 0 stands for x, bit 1 for y and bit 2 for z. Components outside the mask are not driven,
  // so the zeros that callers put there are fillers and not end values.
  pool.cold[i].mask = mask;
  return i;
}

// A tween of a UI component (or the rect transform beside it): it dies with the component.
std::uint32_t make_ui(Pool& pool, Kind kind, void* target, Component& c, const Vector4& to, double duration,
                      std::uint8_t mask) {
  // The id is the address of the Component base, not of the derived type, since kill(const
  // Component&) and count(const Component&) compare that same base address. The liveness is the
  // component's own, so removing just the component also ends the tween.
  const std::uint32_t i = pool.make(kind, duration, target, static_cast<const void*>(&c), &c.game_object(), c.liveness());
  pool.cold[i].to = to;
  pool.cold[i].mask = mask;
  return i;
}

}  // namespace

Tweens::Tweens(TweensKey, World& world) : pool_(std::make_unique<Pool>(world)) {}

// Defined here because the header only forward-declares Pool, and unique_ptr needs the complete
// type to delete it.
Tweens::~Tweens() = default;

void Tweens::update(TweensKey) { detail::tween::update(*pool_); }

std::size_t Tweens::alive() const { return pool_->alive; }

// Counts free slots too, so it can exceed alive().
std::size_t Tweens::capacity() const { return pool_->hot.size(); }

// Slots are reused, so the index alone does not identify a tween. Call this after the slot is
// made, so that the handle carries the generation belonging to this tween.
Tween Tweens::handle(std::uint32_t i) { return Tween(this, i, pool_->gens[i]); }

// ---- floats -----------------------------------------------------------------------------------

Tween Tweens::make_float(float from, float to, double duration, void (*set)(void*, float), void* ctx) {
  // With no target, id or object, this tween is skipped by kill and count until it is given an id
  // or object to match. kill_all still reaches it.
  const std::uint32_t i = pool_->make(Kind::Float, duration, nullptr, nullptr, nullptr, nullptr);
  Hot& h = pool_->hot[i];
  h.from = from;
  h.to = to;
  // A null set means that ctx is itself the float to write, as in value(float*). The empty
  // function keeps a missing setter from turning the caller's context into a write target.
  h.set = set ? set : [](void*, float) {};
  h.ctx = ctx;
  return handle(i);
}

Tween Tweens::make_float(float from, float to, double duration, void (*set)(void*, float), void* ctx,
                         FloatSetter&& setter, FloatGetter&& getter) {
  const std::uint32_t i = pool_->make(Kind::Float, duration, nullptr, nullptr, nullptr, nullptr);
  Hot& h = pool_->hot[i];
  Cold& c = pool_->cold[i];
  h.from = from;
  h.to = to;
  // A plain function wins over the kept callable. float_tween passes the packed function with an
  // empty FloatSetter, or a null function with a filled one.
  if (set) {
    h.set = set;
    h.ctx = ctx;
  } else if (setter) {
    c.setter = std::move(setter);
    h.set = &FloatSetter::invoke;
    // The context points into the cold record, so the callable is moved there first, and the
    // record must keep its address while the tween lives.
    h.ctx = &c.setter;
  } else {
    h.set = [](void*, float) {};
  }
  if (getter) {
    c.getter = std::move(getter);
    h.flags |= kSlow;  // the start value is read when it starts
  }
  return handle(i);
}

Tween Tweens::value(float from, float to, double duration, void (*setter)(void*, float), void* context) {
  return make_float(from, to, duration, setter, context);
}

Tween Tweens::value(float* target, float from, float to, double duration) {
  // The float's address is passed as target and as id, but there is no object or liveness, so
  // nothing here notices the float's owner going away.
  const std::uint32_t i = pool_->make(Kind::Float, duration, target, target, nullptr, nullptr);
  Hot& h = pool_->hot[i];
  h.from = from;
  h.to = to;
  h.ctx = target;  // no setter: the float is written
  // Without a setter the tween would write through the null pointer, so a null target gets a
  // function that does nothing. The tween still runs its time.
  if (!target) h.set = [](void*, float) {};
  return handle(i);
}

Tween Tweens::to(float* target, float end, double duration) {
  // The 0.0f is a placeholder. from_target makes the start value come from the float itself, and a
  // null target leaves it unset so that nothing is read through null.
  Tween t = value(target, 0.0f, end, duration);
  if (target) pool_->cold[t.slot()].from_target = true;
  return t;
}

// ---- transforms -------------------------------------------------------------------------------

Tween Tweens::move(Transform& t, const Vector3& to, double d) {
  return handle(make_vector(*pool_, Kind::Position, t, to, d, 0x7));
}
Tween Tweens::move_x(Transform& t, float to, double d) {
  return handle(make_vector(*pool_, Kind::Position, t, {to, 0, 0}, d, 0x1));
}
Tween Tweens::move_y(Transform& t, float to, double d) {
  // For example, a move_y to 5 stores (0, 5, 0) with mask 0x2, so x and z are not pulled to zero.
  return handle(make_vector(*pool_, Kind::Position, t, {0, to, 0}, d, 0x2));
}
Tween Tweens::move_z(Transform& t, float to, double d) {
  return handle(make_vector(*pool_, Kind::Position, t, {0, 0, to}, d, 0x4));
}
Tween Tweens::move_local(Transform& t, const Vector3& to, double d) {
  return handle(make_vector(*pool_, Kind::LocalPosition, t, to, d, 0x7));
}
Tween Tweens::move_local_x(Transform& t, float to, double d) {
  return handle(make_vector(*pool_, Kind::LocalPosition, t, {to, 0, 0}, d, 0x1));
}
Tween Tweens::move_local_y(Transform& t, float to, double d) {
  return handle(make_vector(*pool_, Kind::LocalPosition, t, {0, to, 0}, d, 0x2));
}
Tween Tweens::move_local_z(Transform& t, float to, double d) {
  return handle(make_vector(*pool_, Kind::LocalPosition, t, {0, 0, to}, d, 0x4));
}

Tween Tweens::rotate(Transform& t, const Vector3& euler_degrees, double d, RotateMode mode) {
  const std::uint32_t i = make_vector(*pool_, Kind::Rotation, t, euler_degrees, d, 0x7);
  // The flag is or-ed in to keep whatever flags the slot already has. Any other mode leaves it
  // clear.
  if (mode == RotateMode::Fast) pool_->hot[i].flags |= kFastRot;
  return handle(i);
}
Tween Tweens::rotate_local(Transform& t, const Vector3& euler_degrees, double d, RotateMode mode) {
  const std::uint32_t i = make_vector(*pool_, Kind::LocalRotation, t, euler_degrees, d, 0x7);
  if (mode == RotateMode::Fast) pool_->hot[i].flags |= kFastRot;
  return handle(i);
}
Tween Tweens::rotate_to(Transform& t, const Quaternion& to, double d) {
  // The zero vector is a filler. q_given marks q_to as the real end, and it is normalized because
  // blending orientations expects unit quaternions.
  const std::uint32_t i = make_vector(*pool_, Kind::Rotation, t, Vector3(0.0f), d, 0x7);
  pool_->cold[i].q_to = glm::normalize(to);
  pool_->cold[i].q_given = true;
  return handle(i);
}

Tween Tweens::scale(Transform& t, const Vector3& to, double d) {
  return handle(make_vector(*pool_, Kind::LocalScale, t, to, d, 0x7));
}
Tween Tweens::scale(Transform& t, float to, double d) {
  // One factor is spread over all three axes, so 2 becomes (2, 2, 2).
  return handle(make_vector(*pool_, Kind::LocalScale, t, Vector3(to), d, 0x7));
}
Tween Tweens::scale_x(Transform& t, float to, double d) {
  return handle(make_vector(*pool_, Kind::LocalScale, t, {to, 0, 0}, d, 0x1));
}
Tween Tweens::scale_y(Transform& t, float to, double d) {
  return handle(make_vector(*pool_, Kind::LocalScale, t, {0, to, 0}, d, 0x2));
}
Tween Tweens::scale_z(Transform& t, float to, double d) {
  return handle(make_vector(*pool_, Kind::LocalScale, t, {0, 0, to}, d, 0x4));
}

// ---- UI ---------------------------------------------------------------------------------------

Tween Tweens::anchor(RectTransform& r, const Vector2& to, double d) {
  return handle(make_ui(*pool_, Kind::Anchored, &r, r, Vector4(to, 0.0f, 0.0f), d, 0x3));
}
Tween Tweens::anchor_x(RectTransform& r, float to, double d) {
  return handle(make_ui(*pool_, Kind::Anchored, &r, r, Vector4(to, 0.0f, 0.0f, 0.0f), d, 0x1));
}
Tween Tweens::anchor_y(RectTransform& r, float to, double d) {
  return handle(make_ui(*pool_, Kind::Anchored, &r, r, Vector4(0.0f, to, 0.0f, 0.0f), d, 0x2));
}
Tween Tweens::fill(Image& image, float to, double d) {
  return handle(make_ui(*pool_, Kind::Fill, &image, image, Vector4(to, 0.0f, 0.0f, 0.0f), d, 0x1));
}
Tween Tweens::fade(Graphic& graphic, float alpha, double d) {
  // The alpha travels in the first component with mask 0x1, not in the fourth where a colour keeps
  // it, since this kind handles a single number.
  return handle(make_ui(*pool_, Kind::Alpha, &graphic, graphic, Vector4(alpha, 0.0f, 0.0f, 0.0f), d, 0x1));
}
Tween Tweens::color(Graphic& graphic, const Color& to, double d) {
  // Mask 0xF drives all four channels, alpha included, so this overlaps with a fade of the same
  // graphic.
  return handle(make_ui(*pool_, Kind::Colour, &graphic, graphic, to.vec(), d, 0xF));
}
Tween Tweens::fade(CanvasGroup& group, float alpha, double d) {
  return handle(make_ui(*pool_, Kind::GroupAlpha, &group, group, Vector4(alpha, 0.0f, 0.0f, 0.0f), d, 0x1));
}

// ---- shakes and punches -----------------------------------------------------------------------

Tween Tweens::shake_position(Transform& t, double duration, const Vector3& strength, int vibrato, float randomness,
                             bool snapping, bool fade_out) {
  // For shakes the end value field holds the strength per axis, not a position to reach.
  const std::uint32_t i = make_vector(*pool_, Kind::ShakePosition, t, strength, duration, 0x7);
  shake_options(*pool_, i, vibrato, randomness, snapping, fade_out);
  return handle(i);
}
Tween Tweens::shake_position(Transform& t, double duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fade_out) {
  // The single strength also applies to z. Pass a vector with a zero z to stay in the plane.
  return shake_position(t, duration, Vector3(strength), vibrato, randomness, snapping, fade_out);
}
Tween Tweens::shake_anchor(RectTransform& r, double duration, const Vector2& strength, int vibrato, float randomness,
                           bool snapping, bool fade_out) {
  const std::uint32_t i = make_ui(*pool_, Kind::ShakeAnchored, &r, r, Vector4(strength, 0.0f, 0.0f), duration, 0x3);
  shake_options(*pool_, i, vibrato, randomness, snapping, fade_out);
  return handle(i);
}
Tween Tweens::shake_anchor(RectTransform& r, double duration, float strength, int vibrato, float randomness,
                           bool snapping, bool fade_out) {
  return shake_anchor(r, duration, Vector2(strength), vibrato, randomness, snapping, fade_out);
}

Tween Tweens::punch_position(Transform& t, const Vector3& punch, double d, int vibrato, float elasticity) {
  // The punch is stored in the end value field as an offset from the start, and the value settles
  // back where it began.
  const std::uint32_t i = make_vector(*pool_, Kind::PunchPosition, t, punch, d, 0x7);
  punch_options(*pool_, i, vibrato, elasticity);
  return handle(i);
}
Tween Tweens::punch_scale(Transform& t, const Vector3& punch, double d, int vibrato, float elasticity) {
  const std::uint32_t i = make_vector(*pool_, Kind::PunchScale, t, punch, d, 0x7);
  punch_options(*pool_, i, vibrato, elasticity);
  return handle(i);
}
Tween Tweens::punch_rotation(Transform& t, const Vector3& punch, double d, int vibrato, float elasticity) {
  const std::uint32_t i = make_vector(*pool_, Kind::PunchRotation, t, punch, d, 0x7);
  punch_options(*pool_, i, vibrato, elasticity);
  return handle(i);
}
Tween Tweens::punch_anchor(RectTransform& r, const Vector2& punch, double d, int vibrato, float elasticity) {
  const std::uint32_t i = make_ui(*pool_, Kind::PunchAnchored, &r, r, Vector4(punch, 0.0f, 0.0f), d, 0x3);
  punch_options(*pool_, i, vibrato, elasticity);
  return handle(i);
}

// ---- sequences --------------------------------------------------------------------------------

Sequence Tweens::sequence() {
  // It starts with zero duration and no target of its own.
  const std::uint32_t i = pool_->make(Kind::Sequence, 0.0, nullptr, nullptr, nullptr, nullptr);
  return Sequence(this, i, pool_->gens[i]);
}

// ---- delayed calls ----------------------------------------------------------------------------

DelayedCall Tweens::after_game(double seconds, std::function<void()> fn, const Object* link) {
  // A non-finite delay does not drop the call, which is still scheduled with a delay of zero.
  if (!finite_seconds(*pool_, seconds, "a delayed call's delay", "it waits no time")) seconds = 0.0;
  return pool_->world.scheduler().after_game(seconds, std::move(fn), link);
}
DelayedCall Tweens::after_real(double seconds, std::function<void()> fn, const Object* link) {
  if (!finite_seconds(*pool_, seconds, "a delayed call's delay", "it waits no time")) seconds = 0.0;
  return pool_->world.scheduler().after_real(seconds, std::move(fn), link);
}
// Delayed calls are outside the pool, so kill_all does not cancel them and alive() does not count
// them.
void Tweens::cancel(DelayedCall call) { pool_->world.scheduler().cancel(call); }
bool Tweens::pending(DelayedCall call) const { return pool_->world.scheduler().pending(call); }

// ---- killing ----------------------------------------------------------------------------------

int Tweens::kill_matching(bool complete, const void* id, const GameObject* object) {
  Pool& pool = *pool_;
  int n = 0;
  const std::size_t size = pool.hot.size();  // tweens made by on-complete calls are spared
  for (std::size_t k = 0; k < size; ++k) {
    const auto i = static_cast<std::uint32_t>(k);
    // The state is read afresh for each slot, because completing an earlier tween can run
    // callbacks that end later ones.
    if (pool.hot[i].state != State::Alive) continue;
    const Cold& c = pool.cold[i];
    // A null key is ignored, so tweens without an id or object do not match by both being null.
    // Unlike kill_all, this also matches steps inside a sequence.
    if ((id && c.id == id) || (object && c.object == object)) {
      kill_slot(pool, i, complete);
      ++n;
    }
  }
  return n;
}

int Tweens::count_matching(const void* id, const GameObject* object) const {
  const Pool& pool = *pool_;
  int n = 0;
  for (std::size_t k = 0; k < pool.hot.size(); ++k) {
    if (pool.hot[k].state != State::Alive) continue;
    const Cold& c = pool.cold[k];
    // Keep this test the same as in kill_matching, or count and kill will disagree about which
    // tweens belong to a target.
    if ((id && c.id == id) || (object && c.object == object)) ++n;
  }
  return n;
}

int Tweens::kill(const void* target, bool complete) { return target ? kill_matching(complete, target, nullptr) : 0; }
int Tweens::kill(const Component& c, bool complete) { return kill_matching(complete, &c, nullptr); }
int Tweens::kill(const GameObject& object, bool complete) { return kill_matching(complete, nullptr, &object); }
int Tweens::kill_all(bool complete) {
  Pool& pool = *pool_;
  int n = 0;
  const std::size_t size = pool.hot.size();
  for (std::size_t k = 0; k < size; ++k) {
    const auto i = static_cast<std::uint32_t>(k);
    // Steps go with their sequence.
    if (pool.hot[i].state == State::Alive && !(pool.hot[i].flags & kNested)) {
      kill_slot(pool, i, complete);
      // A sequence counts once: one with three steps adds 1 to the result, not 4.
      ++n;
    }
  }
  return n;
}
int Tweens::count(const void* target) const { return target ? count_matching(target, nullptr) : 0; }
int Tweens::count(const Component& c) const { return count_matching(&c, nullptr); }
int Tweens::count(const GameObject& object) const { return count_matching(nullptr, &object); }

}  // namespace engine
