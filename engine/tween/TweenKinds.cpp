/*
 * Connects each tween kind to the functions that play it: one captures the starting value, one
 * applies the eased progress, and for most kinds a pair reads and writes the target. The player
 * runs the start function once, before the first apply; start stores what it read in the slot, and
 * apply mixes that with the goal. The shared functions pass values as Vector4, so kinds of one to
 * four numbers use the same code. Floats, rotations and sequences have functions of their own
 * instead.
 */
#include "engine/tween/internal/TweenKinds.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/internal/TweenSequences.h"
#include "engine/tween/internal/TweenShakes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail::tween {

namespace {

Transform& transform(void* target) { return *static_cast<Transform*>(target); }
const Transform& transform(const void* target) { return *static_cast<const Transform*>(target); }

// ---- reads and writes of the targets ------------------------------------------------------------

Vector4 read_position(const void* t) { return Vector4(transform(t).position(), 0.0f); }
void write_position(void* t, const Vector4& v) { transform(t).set_position(Vector3(v)); }
Vector4 read_local_position(const void* t) { return Vector4(transform(t).local_position(), 0.0f); }
void write_local_position(void* t, const Vector4& v) { transform(t).set_local_position(Vector3(v)); }
Vector4 read_local_scale(const void* t) { return Vector4(transform(t).local_scale(), 0.0f); }
void write_local_scale(void* t, const Vector4& v) { transform(t).set_local_scale(Vector3(v)); }
Vector4 read_local_euler(const void* t) { return Vector4(transform(t).local_euler_angles(), 0.0f); }
void write_local_euler(void* t, const Vector4& v) { transform(t).set_local_euler_angles(Vector3(v)); }

Vector4 read_anchored(const void* t) {
  return Vector4(static_cast<const RectTransform*>(t)->anchored_position, 0.0f, 0.0f);
}
void write_anchored(void* t, const Vector4& v) { static_cast<RectTransform*>(t)->anchored_position = Vector2(v); }

// Single numbers ride in x, which is why their rows in the table use the mask 0x1.
Vector4 read_fill(const void* t) { return Vector4(static_cast<const Image*>(t)->fill_amount(), 0.0f, 0.0f, 0.0f); }
void write_fill(void* t, const Vector4& v) { static_cast<Image*>(t)->set_fill_amount(v.x); }
Vector4 read_alpha(const void* t) { return Vector4(static_cast<const Graphic*>(t)->color.a, 0.0f, 0.0f, 0.0f); }
void write_alpha(void* t, const Vector4& v) { static_cast<Graphic*>(t)->set_alpha(v.x); }
Vector4 read_colour(const void* t) { return static_cast<const Graphic*>(t)->color.vec(); }
void write_colour(void* t, const Vector4& v) { static_cast<Graphic*>(t)->color = Color(v.x, v.y, v.z, v.w); }
Vector4 read_group_alpha(const void* t) {
  return Vector4(static_cast<const CanvasGroup*>(t)->alpha, 0.0f, 0.0f, 0.0f);
}
void write_group_alpha(void* t, const Vector4& v) { static_cast<CanvasGroup*>(t)->alpha = v.x; }

// ---- floats -----------------------------------------------------------------------------------

void start_float(Pool& pool, std::uint32_t i) {
  // A getter wins over from_target; with neither, from keeps the value already in the slot.
  if (FloatGetter& get = pool.cold[i].getter) {
    // The getter is outside code that may make tweens and so grow the pool, hence hot is indexed
    // for the write only after it returns.
    const float v = get();
    pool.hot[i].from = v;
  } else if (pool.cold[i].from_target) {
    pool.hot[i].from = *static_cast<const float*>(pool.hot[i].ctx);
  }
}

void apply_float(Pool& pool, std::uint32_t i, float e) {
  const Hot& h = pool.hot[i];
  write_float(h, lerp(h.from, h.to, e));
}

// ---- values of up to four numbers ---------------------------------------------------------------

void start_read(Pool& pool, std::uint32_t i) {
  Cold& c = pool.cold[i];
  c.from = kind_info(pool.hot[i].kind).read(c.target);
}

// Drives the masked components and leaves the others as the target has them.
void apply_lerp(Pool& pool, std::uint32_t i, float e) {
  Cold& c = pool.cold[i];
  const KindInfo& k = kind_info(pool.hot[i].kind);
  // With all the kind's components driven, each is overwritten below, so the read is skipped.
  // Otherwise the current value fills the gaps: a position driven with mask 0x1 keeps whatever y
  // and z something else has given it.
  Vector4 v = c.mask == k.all ? Vector4(0.0f) : k.read(c.target);
  for (int n = 0; n < 4; ++n)
    if (c.mask & (1u << n)) v[n] = lerp(c.from[n], c.to[n], e);
  k.write(c.target, v);
}

// ---- rotations --------------------------------------------------------------------------------

float wrap180(float degrees) {
  // fmod keeps the sign, leaving a value between -360 and 360, and one correction brings it into
  // -180 to 180: 270 becomes -90 and -340 becomes 20, while 180 and -180 both stay as they are.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

template <bool InWorld>
void start_turn(Pool& pool, std::uint32_t i) {
  Cold& c = pool.cold[i];
  const Transform& tr = transform(c.target);
  const Quaternion q = InWorld ? tr.rotation() : tr.local_rotation();
  // The fast form turns each Euler axis on its own along the shorter way. From 350 to 10 degrees
  // the difference of -340 wraps to 20, so the axis moves on through 360 instead of back through
  // 180.
  if (pool.hot[i].flags & kFastRot) {
    const Vector3 e = to_euler(q);
    c.from = Vector4(e, 0.0f);
    c.extra = Vector4(wrap180(c.to.x - e.x), wrap180(c.to.y - e.y), wrap180(c.to.z - e.z), 0.0f);
  } else {
    c.q_from = q;
    if (!c.q_given) c.q_to = euler(Vector3(c.to));
  }
}

template <bool InWorld>
void apply_turn(Pool& pool, std::uint32_t i, float e) {
  Cold& c = pool.cold[i];
  Quaternion q;
  if (pool.hot[i].flags & kFastRot) {
    // The end uses the goal itself, since from plus extra can come out a full turn away in
    // numbers, such as 370 for 10, and carries rounding error.
    q = euler(e == 1.0f ? Vector3(c.to) : Vector3(c.from) + Vector3(c.extra) * e);
  } else {
    // The ends bypass slerp so that the tween starts and lands on the stored rotations exactly.
    q = e == 1.0f ? c.q_to : (e == 0.0f ? c.q_from : glm::slerp(c.q_from, c.q_to, e));
  }
  if constexpr (InWorld) {
    transform(c.target).set_rotation(q);
  } else {
    transform(c.target).set_local_rotation(q);
  }
}

void apply_nothing(Pool&, std::uint32_t, float) {}

constexpr Ease kLinear = Ease::Linear;

}  // namespace

// The hex column has one bit per component the kind uses, x lowest: 0x3 is x and y, 0x7 adds z.
// apply_shake also takes 0x3 to mean a shake in the plane. Rows using start_read or apply_lerp
// must supply read and write, which are called without a null check.
constexpr KindInfo kKinds[kKindCount] = {
    {Kind::Float, start_float, apply_float, nullptr, nullptr, 0x1, kDefaultEase},
    {Kind::Position, start_read, apply_lerp, read_position, write_position, 0x7, kDefaultEase},
    {Kind::LocalPosition, start_read, apply_lerp, read_local_position, write_local_position, 0x7, kDefaultEase},
    {Kind::Anchored, start_read, apply_lerp, read_anchored, write_anchored, 0x3, kDefaultEase},
    {Kind::Rotation, start_turn<true>, apply_turn<true>, nullptr, nullptr, 0x7, kDefaultEase},
    {Kind::LocalRotation, start_turn<false>, apply_turn<false>, nullptr, nullptr, 0x7, kDefaultEase},
    {Kind::LocalScale, start_read, apply_lerp, read_local_scale, write_local_scale, 0x7, kDefaultEase},
    {Kind::Fill, start_read, apply_lerp, read_fill, write_fill, 0x1, kDefaultEase},
    {Kind::Alpha, start_read, apply_lerp, read_alpha, write_alpha, 0x1, kDefaultEase},
    {Kind::Colour, start_read, apply_lerp, read_colour, write_colour, 0xF, kDefaultEase},
    {Kind::GroupAlpha, start_read, apply_lerp, read_group_alpha, write_group_alpha, 0x1, kDefaultEase},
    {Kind::ShakePosition, start_shake, apply_shake, read_local_position, write_local_position, 0x7, kLinear},
    {Kind::ShakeAnchored, start_shake, apply_shake, read_anchored, write_anchored, 0x3, kLinear},
    {Kind::PunchPosition, start_punch, apply_punch, read_local_position, write_local_position, 0x7, kLinear},
    {Kind::PunchScale, start_punch, apply_punch, read_local_scale, write_local_scale, 0x7, kLinear},
    {Kind::PunchRotation, start_punch, apply_punch, read_local_euler, write_local_euler, 0x7, kLinear},
    {Kind::PunchAnchored, start_punch, apply_punch, read_anchored, write_anchored, 0x3, kLinear},
    {Kind::Sequence, start_sequence, apply_nothing, nullptr, nullptr, 0x0, kLinear},
};

namespace {
constexpr bool rows_in_kind_order() {
  for (std::size_t k = 0; k < kKindCount; ++k)
    if (kKinds[k].kind != static_cast<Kind>(k)) return false;
  return true;
}
}  // namespace
// Swapping two rows, for instance, stops the build rather than letting one kind drive its target
// through another's functions.
static_assert(rows_in_kind_order(), "one row per kind, in the order of the enumerators");

}  // namespace engine::detail::tween
