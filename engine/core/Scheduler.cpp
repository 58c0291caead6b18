#include "engine/core/Scheduler.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---- coroutine frame pool -------------------------------------------------------------------
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
struct FreeNode {
  FreeNode* next;
};
std::array<FreeNode*, kClasses>& free_lists() {
  static std::array<FreeNode*, kClasses> lists{};
  return lists;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = (size + kClass - 1) / kClass;
  if (c == 0 || c > kClasses) return ::operator new(size);
  FreeNode*& head = free_lists()[c - 1];
  if (head) {
    FreeNode* n = head;
    head = n->next;
    return n;
  }
  return ::operator new(c * kClass);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  const std::size_t c = (size + kClass - 1) / kClass;
  if (c == 0 || c > kClasses) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<FreeNode*>(p);
  n->next = free_lists()[c - 1];
  free_lists()[c - 1] = n;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.scheduler->suspend(p.slot, kind, seconds, kind == WaitKind::Until ? &predicate : nullptr);
}

// ---- scheduler ------------------------------------------------------------------------------
Scheduler::Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}

Scheduler::~Scheduler() {
  for (auto& s : slots_)
    if (s.in_use && s.handle) s.handle.destroy();
}

RoutineHandle Scheduler::start(Component* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  std::uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = h;
  s.owner = owner;
  s.in_use = true;
  s.running = false;
  s.stop_requested = false;
  h.promise().scheduler = this;
  h.promise().slot = index;
  ++live_routines_;
  const RoutineHandle handle{index, s.generation};
  if (owner) owner->routines_.push_back(handle);
  resume(index);
  return handle;
}

bool Scheduler::running(RoutineHandle h) const {
  return h.slot < slots_.size() && slots_[h.slot].in_use && slots_[h.slot].generation == h.generation;
}

void Scheduler::stop(RoutineHandle h) {
  if (!running(h)) return;
  Slot& s = slots_[h.slot];
  if (s.running) {
    s.stop_requested = true;  // destroyed once it yields
    return;
  }
  finish(h.slot);
}

void Scheduler::finish(std::uint32_t index) {
  Slot& s = slots_[index];
  const RoutineHandle handle{index, s.generation};
  if (s.owner) std::erase(s.owner->routines_, handle);
  s.handle.destroy();
  s.handle = nullptr;
  s.owner = nullptr;
  s.in_use = false;
  ++s.generation;  // every pending wait of this routine is now stale
  free_slots_.push_back(index);
  --live_routines_;
}

void Scheduler::resume(std::uint32_t index) {
  slots_[index].running = true;
  Routine::Handle h = slots_[index].handle;
  h.resume();
  Slot& s = slots_[index];  // the slot vector may have grown meanwhile
  s.running = false;
  if (h.done() || s.stop_requested) {
    if (auto err = h.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        log_.error(std::string("routine ended by an exception: ") + e.what());
      } catch (...) {
        log_.error("routine ended by an exception");
      }
    }
    finish(index);
  }
}

void Scheduler::suspend(std::uint32_t slot, WaitKind kind, double seconds, const std::function<bool()>* pred) {
  const double now = kind == WaitKind::RealTime ? time_.real_time() : time_.game_time();
  Wait w{slot, slots_[slot].generation, kind, time_.frame(), now + seconds, pred};
  (kind == WaitKind::PhysicsStep ? physics_waiting_ : waiting_).push_back(w);
}

bool Scheduler::due(const Wait& w) const {
  if (time_.frame() <= w.frame) return false;
  switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return time_.game_time() + 1e-9 >= w.due;
    case WaitKind::RealTime: return time_.real_time() + 1e-9 >= w.due;
    case WaitKind::Until: return !w.predicate || (*w.predicate)();
    case WaitKind::PhysicsStep: return true;
  }
  return true;
}

void Scheduler::resume_waiting() {
  scratch_.swap(waiting_);
  waiting_.clear();
  for (const Wait& w : scratch_) {
    if (w.slot >= slots_.size() || slots_[w.slot].generation != w.generation || !slots_[w.slot].in_use) continue;
    if (due(w)) {
      resume(w.slot);
    } else {
      waiting_.push_back(w);
    }
  }
  scratch_.clear();
}

void Scheduler::resume_after_physics_step() {
  if (physics_waiting_.empty()) return;
  scratch_.swap(physics_waiting_);
  physics_waiting_.clear();
  for (const Wait& w : scratch_) {
    if (slots_[w.slot].generation != w.generation || !slots_[w.slot].in_use) continue;
    resume(w.slot);
  }
  scratch_.clear();
}

DelayedCall Scheduler::add_delayed(bool real, double seconds, std::function<void()> fn, const Object* link) {
  const double now = real ? time_.real_time() : time_.game_time();
  const std::uint64_t id = next_delayed_id_++;
  delayed_.push_back(Delayed{id, real, false, time_.frame(), now + seconds, std::move(fn),
                             link ? link->liveness() : nullptr});
  return DelayedCall{id};
}

DelayedCall Scheduler::after_game(double seconds, std::function<void()> fn, const Object* link) {
  return add_delayed(false, seconds, std::move(fn), link);
}

DelayedCall Scheduler::after_real(double seconds, std::function<void()> fn, const Object* link) {
  return add_delayed(true, seconds, std::move(fn), link);
}

void Scheduler::cancel(DelayedCall call) {
  for (auto& d : delayed_)
    if (d.id == call.id) d.done = true;
}

bool Scheduler::pending(DelayedCall call) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return d.id == call.id && !d.done; });
}

void Scheduler::run_delayed_calls() {
  const std::size_t n = delayed_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Delayed& d = delayed_[i];
    if (d.done || time_.frame() <= d.frame) continue;
    if (d.link && !d.link->alive) {
      d.done = true;
      continue;
    }
    const double now = d.real ? time_.real_time() : time_.game_time();
    if (now + 1e-9 < d.due) continue;
    d.done = true;
    auto fn = std::move(d.fn);  // the call may add more delayed calls
    fn();
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.done; });
}

}  // namespace engine
