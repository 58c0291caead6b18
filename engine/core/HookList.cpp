/*
 * Keeps each component's slot number in step with its index in entries_, so starting or removing
 * one needs no search.
 */
#include "engine/core/HookList.h"

#include <cassert>

namespace engine {

void HookList::add(Component& c, bool callable) {
  assert(c.hook_slots_[hook_] == Component::kNoSlot && "a component is in a hook list once");
  c.hook_slots_[hook_] = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back(reinterpret_cast<std::uintptr_t>(&c) | (callable ? 0 : kHeld));
}

void HookList::make_callable(Component& c) {
  const std::uint32_t slot = c.hook_slots_[hook_];
  if (slot != Component::kNoSlot) entries_[slot] &= ~kHeld;
}

void HookList::remove(Component& c) {
  const std::uint32_t slot = c.hook_slots_[hook_];
  if (slot == Component::kNoSlot) return;
  // Overwriting instead of erasing leaves the other slot numbers valid, even in the middle of a
  // walk.
  entries_[slot] = kHeld;
  c.hook_slots_[hook_] = Component::kNoSlot;
  ++holes_;
}

void HookList::compact() {
  if (holes_ == 0) return;
  std::size_t kept = 0;
  for (const std::uintptr_t e : entries_) {
    if (e == kHeld) continue;
    reinterpret_cast<Component*>(e & ~kHeld)->hook_slots_[hook_] = static_cast<std::uint32_t>(kept);
    // The write index never passes the read position, so no unread entry is lost: [A, hole, B]
    // becomes [A, B], B's slot goes from 2 to 1 and its held bit is kept.
    entries_[kept++] = e;
  }
  entries_.resize(kept);
  holes_ = 0;
}

}  // namespace engine
