#pragma once
// Routines: timed sequences written as C++20 coroutines and run by the world's scheduler.
//
//   engine::Routine Blink(Light& l) { for (;;) { l.on = !l.on; co_await engine::wait_game(0.5); } }
//   component.start_routine(Blink(light));
//
// The body runs at once until its first co_await; each wait resumes it in a later frame.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace engine {

class Scheduler;

enum class WaitKind : std::uint8_t { NextFrame, GameTime, RealTime, Until, PhysicsStep };

struct RoutineHandle {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
 public:
  struct promise_type {
    // Kept by the scheduler here, in the frame a resume touches anyway, rather than in a
    // table of its own.
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;  // of the slot, for the tickets of this routine's waits
    // The scheduler's list of one-frame waits begun in this frame, and the place this
    // routine last took in such a list.
    std::vector<std::coroutine_handle<promise_type>>* one_frame = nullptr;
    std::uint32_t filed_at = 0;
    bool timed = false;            // waiting in a timed queue, of real time when `real`
    bool real = false;
    bool running = false;
    bool ended = false;            // returned, or stopped while it ran: ends at its next wait
    std::exception_ptr error;

    struct Ending {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) const noexcept { h.promise().ended = true; }
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    Ending final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Coroutine frames come from a pool, so starting routines in steady state allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to its runner.
  Handle release() { Handle h = h_; h_ = nullptr; return h; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;

  bool await_ready() const { return kind == WaitKind::Until && predicate && predicate(); }
  void await_suspend(Routine::Handle h);  // in Scheduler.h
  void await_resume() const noexcept {}
};

// Waits in scaled game time (stretched or stopped by the time scale).
inline WaitAwaiter wait_game(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
// Waits in real time, whatever the time scale.
inline WaitAwaiter wait_real(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
// Resumes in the next frame's routine phase.
inline WaitAwaiter next_frame() { return {WaitKind::NextFrame, 0, {}}; }
// Resumes once the predicate holds (checked once a frame; at once if it already holds).
inline WaitAwaiter until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }
// Resumes after the next physics step.
inline WaitAwaiter next_physics_step() { return {WaitKind::PhysicsStep, 0, {}}; }

}  // namespace engine

// The awaiter files its routine with the scheduler inline, so a one-frame wait costs a push.
#include "engine/core/Scheduler.h"
