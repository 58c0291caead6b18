#pragma once
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/InlineFn.h"

namespace engine {

class Object;
class Tweens;

// Restart replays every loop from the start value; yoyo plays forwards and backwards in turn.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// Fast turns each Euler angle the short way round on its own; shortest turns along the
// shortest arc between the two orientations.
enum class RotateMode : std::uint8_t { Fast, Shortest };

// Callbacks of tweens and sequences; captures up to 48 bytes stay inside the pooled tween.
using TweenCallback = InlineFn<void(), 48>;

// Settings shared by single tweens and sequences. A handle is a slot number and a generation:
// once its tween has ended (completed or killed) every call on the handle does nothing, even
// when the slot already serves another tween. Set options in the frame the tween is made: it
// first moves in the next tween update. The members are defined beside the private storage,
// for the two handle types below only.
template <class Self>
class TweenControls {
 public:
  // Neither completed nor killed.
  bool active() const;
  // Past its delay and moving (or finished moving).
  bool started() const;

  // Negative is none; a non-finite delay is refused with a warning.
  Self& delay(double seconds);
  Self& ease(Ease e);
  // count plays in all (0 and 1 both mean one play), -1 forever.
  Self& loops(int count, LoopType type = LoopType::Restart);
  // Real time keeps running at time scale 0; scaled time (the default) stops with it.
  Self& real_time(bool on = true);
  Self& on_start(TweenCallback fn);
  // After every play of a loop, the last one included.
  Self& on_loop(TweenCallback fn);
  Self& on_complete(TweenCallback fn);
  // Killed quietly once `object` is destroyed (tweens of engine targets already are).
  Self& link(const Object& object);
  // What kill(target) matches; defaults to the tweened transform or component.
  Self& id(const void* target);

  // Ends the tween; with `complete` it first jumps to its end value and calls on-complete.
  void kill(bool complete = false);

  Tweens* owner() const { return owner_; }
  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }

 protected:
  TweenControls() = default;
  TweenControls(Tweens* owner, std::uint32_t slot, std::uint32_t generation)
      : owner_(owner), slot_(slot), generation_(generation) {}
  Self& self() { return static_cast<Self&>(*this); }

  Tweens* owner_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// One tween: a value driven from where its target is when it starts to an end value.
class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;

 private:
  friend class Tweens;
  friend class Sequence;
  Tween(Tweens* owner, std::uint32_t slot, std::uint32_t generation) : TweenControls(owner, slot, generation) {}
};

// Tweens and callbacks laid out on one time line, played as one tween with its own delay,
// loops and time base. Steps are added before the sequence starts; a step's own time base and
// forever-loops are ignored (it plays once per its loop count inside the sequence).
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence& append(Tween step);
  // At the start of the step appended last.
  Sequence& join(Tween step);
  Sequence& insert(double at, Tween step);
  Sequence& append_interval(double seconds);
  // Shifts everything added so far later by `seconds`.
  Sequence& prepend_interval(double seconds);
  Sequence& append_callback(TweenCallback fn);
  Sequence& insert_callback(double at, TweenCallback fn);
  Sequence& append(Sequence step) { return append(step.as_tween()); }
  Sequence& insert(double at, Sequence step) { return insert(at, step.as_tween()); }

  // Length of one play, from the steps added so far.
  double duration() const;
  // The sequence as a step of another sequence.
  Tween as_tween() const { return Tween(owner_, slot_, generation_); }

 private:
  friend class Tweens;
  Sequence(Tweens* owner, std::uint32_t slot, std::uint32_t generation) : TweenControls(owner, slot, generation) {}
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

}  // namespace engine
