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

namespace engine {

class Scheduler;

struct RoutineHandle {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = UINT32_MAX;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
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

enum class WaitKind : std::uint8_t { NextFrame, GameTime, RealTime, Until, PhysicsStep };

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;

  bool await_ready() const { return kind == WaitKind::Until && predicate && predicate(); }
  void await_suspend(Routine::Handle h);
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
