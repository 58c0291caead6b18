#include "engine/core/Component.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// ---- allocation ---------------------------------------------------------------------------
namespace {
constexpr std::size_t kGrain = 16;
// With the grain of 16 this makes 64 size classes: 16, 32 and so on up to 1024 bytes.
constexpr std::size_t kPooledUpTo = 1024;
constexpr std::size_t kChunk = 64 * 1024;
// The link is written into the freed block itself, so the list needs no memory of its own; the
// smallest block, 16 bytes, has room for it.
struct FreeBlock {
  FreeBlock* next;
};
struct SizeClass {
  FreeBlock* free = nullptr;
  char* next = nullptr;  // unused space of the newest chunk
  char* end = nullptr;
};
// Chunks are never given back: the pools last as long as the thread, and a world may outlive
// anything that could free them safely.
thread_local std::array<SizeClass, kPooledUpTo / kGrain> t_classes;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the sanitizer sees every component's own allocation
#else
constexpr bool kPooled = true;
#endif
}  // namespace

void* Component::operator new(std::size_t size) {
  if (!kPooled || size == 0 || size > kPooledUpTo) return ::operator new(size);
  // A 40-byte component is rounded to 48 and uses class 48 / 16 - 1 = 2. operator delete repeats
  // this sum, and the two must agree or a block would return to a list of another size.
  const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
  SizeClass& c = t_classes[rounded / kGrain - 1];
  if (FreeBlock* b = c.free) {
    c.free = b->next;
    return b;
  }
  // A 64 KiB chunk holds 1365 blocks of 48 bytes; the 16 bytes left are too few for another, so a
  // new chunk is begun.
  if (c.next == nullptr || static_cast<std::size_t>(c.end - c.next) < rounded) {
    c.next = static_cast<char*>(::operator new(kChunk));
    c.end = c.next + kChunk;
  }
  void* p = c.next;
  c.next += rounded;
  return p;
}

void Component::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  // The same test as in operator new, so that memory from the global heap goes back there and
  // never onto a free list.
  if (!kPooled || size == 0 || size > kPooledUpTo) {
    ::operator delete(p);
    return;
  }
  const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
  SizeClass& c = t_classes[rounded / kGrain - 1];
  auto* b = static_cast<FreeBlock*>(p);
  b->next = c.free;
  c.free = b;
}

void* Component::operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }

// The unsized global form: the sized one is only declared where the compiler is asked for
// sized deallocation, which clang is not by default.
void Component::operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

// ---- component ----------------------------------------------------------------------------
Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

LogContext Component::log_context() const {
  return LogContext{owner_ ? owner_->name() : std::string(), instance_id()};
}

void Component::set_enabled(bool on) {
  if (on == enabled_ || destroyed_) return;
  enabled_ = on;
  // On an inactive object only the flag changes.
  if (!owner_ || !owner_->active_in_hierarchy()) return;
  if (on) {
    // The flag is already set at this point, so hooks run from here see the new value.
    world().wake(*this);
  } else if (live_) {
    world().put_to_sleep(*this);
  }
}

RoutineHandle Component::start_routine(Routine routine) {
  if (!owner_ || !owner_->active_in_hierarchy() || destroyed_) {
    const std::string name = owner_ ? owner_->name() : std::string("?");
    if (owner_) world().log().warning("Coroutine couldn't be started because the game object '" + name + "' is inactive!");
    return {};
  }
  return world().scheduler().start(this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) {
  if (owner_) world().scheduler().stop(handle);
}

void Component::stop_all_routines() {
  if (!owner_) return;
  const auto handles = routines_;  // stopping edits the list
  for (const auto& h : handles) world().scheduler().stop(h);
}

}  // namespace engine
