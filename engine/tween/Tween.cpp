/*
 * Implements the chainable options of tween and sequence handles and the calls that lay out a
 * sequence. A handle holds only an owner, a slot and a generation; the state sits in the owner's
 * pool, in `hot` and `cold` entries under the same slot. Options and building calls test active()
 * first, so an ended handle changes nothing yet still chains. Steps and callbacks enter through
 * seq_add, while intervals only move times.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/internal/TweenPlayer.h"
#include "engine/tween/internal/TweenPool.h"
#include "engine/tween/internal/TweenSequences.h"

namespace engine {

using namespace detail::tween;

// ---- options of tweens and sequences ----------------------------------------------------------
// An option that changes what the frame reads settles a fast tween first (see `Pool::settle`).

template <class Self>
bool TweenControls<Self>::active() const {
  // The null test comes first, as a default-made handle has no pool to ask.
  return owner_ && owner_->pool_->valid(slot_, generation_);
}

template <class Self>
bool TweenControls<Self>::started() const {
  return active() && (owner_->pool_->hot[slot_].flags & kStarted);
}

template <class Self>
Self& TweenControls<Self>::delay(double seconds) {
  if (active() && finite_seconds(*owner_->pool_, seconds, "a delay", "the delay is unchanged")) {
    owner_->pool_->settle(slot_);
    // -2 is stored as 0, 1.5 as it is.
    owner_->pool_->hot[slot_].delay = seconds > 0 ? seconds : 0.0;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::ease(Ease e) {
  if (active()) {
    owner_->pool_->settle(slot_);
    owner_->pool_->hot[slot_].ease = e;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::loops(int count, LoopType type) {
  if (active()) {
    owner_->pool_->settle(slot_);
    Hot& h = owner_->pool_->hot[slot_];
    // -5 becomes -1, the endless count, 0 becomes 1, and 3 stays 3.
    h.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    set_flag(h.flags, kYoyo, type == LoopType::Yoyo);
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::real_time(bool on) {
  if (active()) {
    owner_->pool_->settle(slot_);
    set_flag(owner_->pool_->hot[slot_].flags, kReal, on);
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::on_start(TweenCallback fn) {
  if (active()) owner_->pool_->cold[slot_].on_start = std::move(fn);
  return self();
}

template <class Self>
Self& TweenControls<Self>::on_loop(TweenCallback fn) {
  if (active()) {
    // Unlike on_start and on_complete, this also changes a flag in `hot`, so the tween is settled
    // first.
    owner_->pool_->settle(slot_);
    owner_->pool_->cold[slot_].on_loop = std::move(fn);
    owner_->pool_->hot[slot_].flags |= kSlow;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::on_complete(TweenCallback fn) {
  if (active()) owner_->pool_->cold[slot_].on_complete = std::move(fn);
  return self();
}

template <class Self>
Self& TweenControls<Self>::link(const Object& object) {
  if (active()) {
    owner_->pool_->settle(slot_);
    owner_->pool_->cold[slot_].link = object.liveness();
    owner_->pool_->hot[slot_].flags |= kSlow;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::id(const void* target) {
  if (active()) owner_->pool_->cold[slot_].id = target;
  return self();
}

template <class Self>
void TweenControls<Self>::kill(bool complete) {
  if (active()) kill_slot(*owner_->pool_, slot_, complete);
}

// The header declares both instantiations extern and the bodies are here, so other files link
// against these lines; another handle type would need its own.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---- building sequences -----------------------------------------------------------------------

namespace {
// A step must be a tween of the same world; an empty handle is ignored like an ended tween.
bool same_owner(Pool& pool, const Tweens* owner, const Tween& step) {
  // The caller has passed active(), so `owner` is not null and an empty step fails here, then
  // returns false without a warning.
  if (step.owner() == owner) return true;
  if (step.owner()) pool.world.log().warning("tweens: a tween of another world cannot be added to a sequence");
  return false;
}
}  // namespace

Sequence& Sequence::append(Tween step) {
  if (active() && same_owner(*owner_->pool_, owner_, step)) {
    Pool& pool = *owner_->pool_;
    // The step starts at the current end. Only append passes true last; join reads `last_start`,
    // which must stay with the step appended last.
    seq_add(pool, slot_, generation_, pool.cold[slot_].end, step.slot(), step.generation(), nullptr, true);
  }
  return *this;
}

Sequence& Sequence::join(Tween step) {
  if (active() && same_owner(*owner_->pool_, owner_, step)) {
    Pool& pool = *owner_->pool_;
    seq_add(pool, slot_, generation_, pool.cold[slot_].last_start, step.slot(), step.generation(), nullptr, false);
  }
  return *this;
}

Sequence& Sequence::insert(double at, Tween step) {
  if (active() && same_owner(*owner_->pool_, owner_, step) &&
      finite_seconds(*owner_->pool_, at, "a step's time", "the step is not added"))
    seq_add(*owner_->pool_, slot_, generation_, at, step.slot(), step.generation(), nullptr, false);
  return *this;
}

Sequence& Sequence::append_interval(double seconds) {
  // Moves only the end and adds no step: with the end at 3, an interval of 0.5 makes the next
  // append start at 3.5.
  if (active() && !started() && finite_seconds(*owner_->pool_, seconds, "an interval", "it is not added") && seconds > 0)
    owner_->pool_->cold[slot_].end += seconds;
  return *this;
}

Sequence& Sequence::prepend_interval(double seconds) {
  // Steps already placed must move too, hence seq_shift: with 0.5 seconds, starts at 0 and 2
  // become 0.5 and 2.5.
  if (active() && !started() && finite_seconds(*owner_->pool_, seconds, "an interval", "it is not added") && seconds > 0)
    seq_shift(*owner_->pool_, slot_, seconds);
  return *this;
}

Sequence& Sequence::append_callback(TweenCallback fn) {
  if (active()) {
    Pool& pool = *owner_->pool_;
    // kNone with generation 0 means no step; the entry carries only the callback.
    seq_add(pool, slot_, generation_, pool.cold[slot_].end, kNone, 0, std::move(fn), false);
  }
  return *this;
}

Sequence& Sequence::insert_callback(double at, TweenCallback fn) {
  if (active() && finite_seconds(*owner_->pool_, at, "a callback's time", "the callback is not added"))
    seq_add(*owner_->pool_, slot_, generation_, at, kNone, 0, std::move(fn), false);
  return *this;
}

double Sequence::duration() const { return active() ? sequence_length(*owner_->pool_, slot_) : 0.0; }

}  // namespace engine
