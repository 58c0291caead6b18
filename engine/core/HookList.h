#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The live components whose class overrides one frame hook, in the order they were enabled:
// what the world walks each frame. The list stays dense: a component that goes to sleep leaves
// a hole that compact() closes at the end of the frame, and nothing else is stored per entry,
// so a walk reads the list and the components it calls and nothing more.
//
// A component that joins before it has started keeps its place but is skipped until
// make_callable(), so the walk order stays the order of enabling.
class HookList {
 public:
  explicit HookList(FrameHook hook) : hook_(static_cast<std::size_t>(hook)) {}
  HookList(const HookList&) = delete;
  HookList& operator=(const HookList&) = delete;

  void add(Component& c, bool callable);
  void make_callable(Component& c);
  void remove(Component& c);
  // Closes the holes; the remaining components learn their new places.
  void compact();

  // Entries at or past size() at the start of a walk joined during it.
  std::size_t size() const { return entries_.size(); }
  // The component at `i`, or null for a hole or a component that has not started.
  Component* at(std::size_t i) const {
    const std::uintptr_t e = entries_[i];
    return (e & kHeld) != 0 ? nullptr : reinterpret_cast<Component*>(e);
  }

 private:
  // Components are aligned, so the low bit is free to mark an entry that is not to be called;
  // a hole is the mark alone.
  static constexpr std::uintptr_t kHeld = 1;

  std::vector<std::uintptr_t> entries_;
  std::size_t holes_ = 0;
  std::size_t hook_;
};

}  // namespace engine
