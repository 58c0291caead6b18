#include "engine/core/Scheduler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/HookGuard.h"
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

// ---- scheduler ------------------------------------------------------------------------------
namespace {
// Min-heap order for the timed queues: earliest due first, then the one that began first.
constexpr auto later = [](const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; };
}  // namespace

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
    generations_.push_back(0);
  }
  Slot& s = slots_[index];
  s.handle = h;
  s.owner = owner;
  s.in_use = true;
  h.promise().scheduler = this;
  h.promise().slot = index;
  h.promise().generation = generations_[index];
  h.promise().one_frame = &one_frame_;
  ++live_routines_;
  const RoutineHandle handle{index, generations_[index]};
  if (owner) {
    s.owner_index = static_cast<std::uint32_t>(owner->routines_.size());
    owner->routines_.push_back(handle);
  }
  resume(h);
  return handle;
}

bool Scheduler::running(RoutineHandle h) const {
  return h.slot < slots_.size() && slots_[h.slot].in_use && generations_[h.slot] == h.generation;
}

void Scheduler::stop(RoutineHandle h) {
  if (!running(h)) return;
  auto& p = slots_[h.slot].handle.promise();
  if (p.running) {
    p.ended = true;  // destroyed once it yields
    return;
  }
  finish(h.slot);
}

void Scheduler::finish(std::uint32_t index) {
  Slot& s = slots_[index];
  if (Component* owner = s.owner) {
    // The last routine of the owner takes the place of this one.
    auto& list = owner->routines_;
    const RoutineHandle last = list.back();
    list[s.owner_index] = last;
    slots_[last.slot].owner_index = s.owner_index;
    list.pop_back();
  }
  Routine::Handle h = s.handle;
  if (const auto& p = h.promise(); p.timed) {
    ++(p.real ? real_waits_ : game_waits_).stale;
  } else {
    // It may be filed in either list; an entry it left behind once resumed is never walked
    // again, so clearing that one too does no harm.
    for (auto* list : {&one_frame_, &due_one_frame_})
      if (p.filed_at < list->size() && (*list)[p.filed_at] == h) (*list)[p.filed_at] = nullptr;
  }
  s.handle = nullptr;
  s.owner = nullptr;
  s.in_use = false;
  ++generations_[index];  // every pending wait of this routine is now stale
  free_slots_.push_back(index);
  --live_routines_;
  h.destroy();  // last: the frame's destructors may start or stop routines
}

// A routine that is stopped while it runs only ends at its next wait, so its frame outlives
// the resume and the promise can be read after it.
inline void Scheduler::resume(Routine::Handle h) {
  auto& p = h.promise();
  p.running = true;
  h.resume();
  p.running = false;
  if (p.ended) [[unlikely]] end(p.slot);
}

void Scheduler::end(std::uint32_t index) {
  const std::exception_ptr err = slots_[index].handle.promise().error;
  Component* owner = slots_[index].owner;
  finish(index);
  if (!err) return;
  // Reported once the routine is gone: disabling its component may start or stop others.
  try {
    std::rethrow_exception(err);
  } catch (...) {
    if (owner) {
      hook_threw(*owner, Hook::Routine);
    } else {
      try {
        throw;
      } catch (const std::exception& e) {
        log_.error(std::string("routine ended by an exception: ") + e.what());
      } catch (...) {
        log_.error("routine ended by an exception");
      }
    }
  }
}

std::int64_t Scheduler::checked_ticks(double seconds, const char* what) {
  if (std::isfinite(seconds)) return Time::ticks_of(seconds);
  log_.warning(std::string(what) + ": " + std::to_string(seconds) + " is not a finite number of seconds; waiting 0");
  return 0;
}

void Scheduler::suspend(Routine::promise_type& p, WaitKind kind, double seconds, const std::function<bool()>* pred) {
  const Ticket ticket{p.slot, p.generation};
  switch (kind) {
    case WaitKind::NextFrame: break;  // filed by the awaiter itself
    case WaitKind::PhysicsStep: physics_waiting_.push_back(ticket); return;
    case WaitKind::Until: conditions_.push_back(Condition{ticket, time_.frame(), pred}); return;
    case WaitKind::GameTime:
    case WaitKind::RealTime: {
      const bool real = kind == WaitKind::RealTime;
      const std::int64_t wait = checked_ticks(seconds, real ? "wait_real" : "wait_game");
      TimedQueue& queue = real ? real_waits_ : game_waits_;
      const std::int64_t now = real ? time_.real_ticks() : time_.game_ticks();
      p.timed = true;
      p.real = real;
      queue.heap.push_back(Timed{now + wait, next_order_++, time_.frame(), ticket});
      std::push_heap(queue.heap.begin(), queue.heap.end(), later);
      return;
    }
  }
}

void Scheduler::resume_due(TimedQueue& queue, std::int64_t now) {
  auto& heap = queue.heap;
  const std::uint64_t frame = time_.frame();
  // A resumed routine may file a new timed wait, so the front is read afresh each time.
  while (!heap.empty() && now >= heap.front().due) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const Timed t = heap.back();
    heap.pop_back();
    if (!current(t.ticket)) {
      if (queue.stale > 0) --queue.stale;
      continue;
    }
    if (t.frame >= frame) {
      not_yet_.push_back(t);
      continue;
    }
    const Routine::Handle h = slots_[t.ticket.slot].handle;
    h.promise().timed = false;
    resume(h);
  }
  for (const Timed& t : not_yet_) {
    heap.push_back(t);
    std::push_heap(heap.begin(), heap.end(), later);
  }
  not_yet_.clear();
  // Routines stopped while they wait leave entries behind; past half the queue they go.
  if (queue.stale > heap.size() / 2) {
    std::erase_if(heap, [this](const Timed& t) { return !current(t.ticket); });
    std::make_heap(heap.begin(), heap.end(), later);
    queue.stale = 0;
  }
}

void Scheduler::begin_frame() { one_frame_.swap(due_one_frame_); }

void Scheduler::resume_waiting() {
  const std::uint64_t frame = time_.frame();
  // Waits that began in the previous frame (or before the first). Routines resumed here file
  // their next one-frame wait under this frame, in the other list.
  for (std::size_t i = 0; i < due_one_frame_.size(); ++i)
    if (const Routine::Handle h = due_one_frame_[i]) resume(h);
  due_one_frame_.clear();

  resume_due(game_waits_, time_.game_ticks());
  resume_due(real_waits_, time_.real_ticks());

  // Conditions, in place; those filed while this runs are kept after the ones still waiting.
  const std::size_t n = conditions_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Condition c = conditions_[i];
    if (!current(c.ticket)) continue;
    if (c.frame < frame && (!c.predicate || (*c.predicate)())) {
      if (current(c.ticket)) resume(slots_[c.ticket.slot].handle);
    } else {
      conditions_[kept++] = c;
    }
  }
  conditions_.erase(conditions_.begin() + static_cast<std::ptrdiff_t>(kept),
                    conditions_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scheduler::resume_after_physics_step() {
  if (physics_waiting_.empty()) return;
  physics_resuming_.swap(physics_waiting_);
  for (const Ticket t : physics_resuming_)
    if (current(t)) resume(slots_[t.slot].handle);
  physics_resuming_.clear();
}

DelayedCall Scheduler::add_delayed(bool real, double seconds, std::function<void()> fn, const Object* link) {
  const std::int64_t delay = checked_ticks(seconds, real ? "after_real" : "after_game");
  const std::int64_t now = real ? time_.real_ticks() : time_.game_ticks();
  const std::uint64_t id = next_delayed_id_++;
  delayed_.push_back(Delayed{id, real, false, time_.frame(), now + delay, std::move(fn),
                             link ? link->liveness() : nullptr, link});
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
    const std::int64_t now = d.real ? time_.real_ticks() : time_.game_ticks();
    if (now < d.due) continue;
    d.done = true;
    auto fn = std::move(d.fn);  // the call may add more delayed calls
    const auto life = d.link;  // `d` may move while the call adds more
    const Object* link = d.link_object;
    try {
      fn();
    } catch (...) {
      delayed_call_threw(life && life->alive ? link : nullptr);
    }
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.done; });
}

}  // namespace engine
