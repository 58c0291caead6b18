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

struct DelayedCall {
  std::uint64_t id = 0;
  bool valid() const { return id != 0; }
};

// Runs routines and delayed calls against the world's clocks.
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
  DelayedCall after_game(double seconds, std::function<void()> fn, const Object* link = nullptr);
  DelayedCall after_real(double seconds, std::function<void()> fn, const Object* link = nullptr);
  void cancel(DelayedCall call);
  bool pending(DelayedCall call) const;

  // Frame phases, called by the world.
  void resume_after_physics_step();
  void resume_waiting();
  void run_delayed_calls();

  // Called by the awaiters.
  void suspend(std::uint32_t slot, WaitKind kind, double seconds, const std::function<bool()>* pred);

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::uint32_t generation = 0;
    bool in_use = false;
    bool running = false;
    bool stop_requested = false;
  };
  struct Wait {
    std::uint32_t slot;
    std::uint32_t generation;
    WaitKind kind;
    std::uint64_t frame;  // frame in which the wait began; resumes only in a later one
    double due;
    const std::function<bool()>* predicate;
  };
  struct Delayed {
    std::uint64_t id;
    bool real;
    bool done;
    std::uint64_t frame;
    double due;
    std::function<void()> fn;
    std::shared_ptr<detail::Liveness> link;
  };

  void resume(std::uint32_t slot);
  void finish(std::uint32_t slot);
  bool due(const Wait& w) const;
  DelayedCall add_delayed(bool real, double seconds, std::function<void()> fn, const Object* link);

  const Time& time_;
  Log& log_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<Wait> waiting_, physics_waiting_, scratch_;
  std::vector<Delayed> delayed_;
  std::uint64_t next_delayed_id_ = 1;
  std::size_t live_routines_ = 0;
};

}  // namespace engine
