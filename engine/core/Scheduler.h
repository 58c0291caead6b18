#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;
class Log;
class World;

struct DelayedCall {
  std::uint64_t id = 0;
  bool valid() const { return id != 0; }
};

// Runs routines and delayed calls against the world's clocks.
//
// Waiting routines are kept by the kind of their wait, so that resuming costs no search: a
// one-frame wait is a push onto the list of its frame and its resume a pop; timed waits sit in
// a queue ordered by the moment they fall due; conditions are checked once a frame. In the
// routine phase of a frame they resume in this order: one-frame waits (in the order they
// began), game-time waits, then real-time waits (each in the order they fall due, ties in the
// order they began), then conditions (in the order they began). No wait resumes in the frame
// it began.
class Scheduler {
 public:
  Scheduler(const Time& time, Log& log);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts a routine owned by `owner` (may be null for a free routine) and runs it to its first wait.
  RoutineHandle start(Component* owner, Routine routine);
  // Stops a routine; a routine that is running right now stops at its next wait.
  void stop(RoutineHandle h);
  bool running(RoutineHandle h) const;
  std::size_t running_count() const { return live_routines_; }

  // Delayed calls. A call linked to an object is dropped quietly once that object is destroyed.
  // A delay that is not a finite number is refused with a warning and taken as 0.
  DelayedCall after_game(double seconds, std::function<void()> fn, const Object* link = nullptr);
  DelayedCall after_real(double seconds, std::function<void()> fn, const Object* link = nullptr);
  void cancel(DelayedCall call);
  bool pending(DelayedCall call) const;

 private:
  friend class World;         // runs the frame phases
  friend struct WaitAwaiter;  // files a routine under its wait

  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::uint32_t owner_index = 0;  // place in the owner's list of routines
    bool in_use = false;
  };
  // A routine filed under a wait; stale once the routine's slot has moved to a new generation.
  struct Ticket {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct Timed {
    std::int64_t due;  // clock ticks
    std::uint64_t order;  // when it began, among waits: breaks ties in due order
    std::uint64_t frame;  // frame in which the wait began
    Ticket ticket;
  };
  struct Condition {
    Ticket ticket;
    std::uint64_t frame;
    const std::function<bool()>* predicate;
  };
  struct TimedQueue {
    std::vector<Timed> heap;  // earliest due first
    std::size_t stale = 0;    // entries of routines that ended while they waited
  };
  struct Delayed {
    std::uint64_t id;
    bool real;
    bool done;
    std::uint64_t frame;
    std::int64_t due;  // clock ticks
    std::function<void()> fn;
    std::shared_ptr<detail::Liveness> link;
    const Object* link_object;  // read only while `link` is alive
  };

  // Frame phases, run by the world.
  void begin_frame();
  void resume_after_physics_step();
  void resume_waiting();
  void run_delayed_calls();

  void suspend(Routine::promise_type& p, WaitKind kind, double seconds, const std::function<bool()>* pred);
  void resume(Routine::Handle h);
  void end(std::uint32_t slot);  // a routine that returned or was stopped while it ran
  void finish(std::uint32_t slot);
  bool current(Ticket t) const { return generations_[t.slot] == t.generation; }
  void resume_due(TimedQueue& queue, std::int64_t now);
  DelayedCall add_delayed(bool real, double seconds, std::function<void()> fn, const Object* link);
  // The delay as clock ticks: one that is not a finite number is refused with a warning.
  std::int64_t checked_ticks(double seconds, const char* what);

  const Time& time_;
  Log& log_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> generations_;  // of each slot, apart, so checking a ticket reads little
  std::vector<std::uint32_t> free_slots_;
  // One-frame waits: those begun in this frame, and those begun in the last one, which the
  // routine phase resumes; each frame starts by swapping the two. A routine that ends while
  // it waits here has its entry cleared, so the walk needs no other check.
  std::vector<Routine::Handle> one_frame_, due_one_frame_;
  std::vector<Ticket> physics_waiting_, physics_resuming_;
  TimedQueue game_waits_, real_waits_;
  std::vector<Timed> not_yet_;  // due, but began in this frame
  std::vector<Condition> conditions_;
  std::uint64_t next_order_ = 0;
  std::vector<Delayed> delayed_;
  std::uint64_t next_delayed_id_ = 1;
  std::size_t live_routines_ = 0;
};

inline void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  if (kind == WaitKind::NextFrame) [[likely]] {
    auto& waits = *p.one_frame;
    p.filed_at = static_cast<std::uint32_t>(waits.size());
    waits.push_back(h);
    return;
  }
  p.scheduler->suspend(p, kind, seconds, &predicate);
}

}  // namespace engine
