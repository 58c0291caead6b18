#pragma once
#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// The one listener list of the engine and everything on it (UI controls, cameras, the scene
// list, the services' events). Listeners are called in the order they were added; add returns
// an id for remove. A listener may be tied to an object: once that object is destroyed it is
// no longer called and no longer counted.
//
// The rule while the list is being called:
//   - a listener removed during the call (by remove, remove_all or its object's destruction)
//     is not called afterwards in that call, even if its turn has not come yet;
//   - a listener added during the call is not called until the next call; a call made from
//     inside a listener belongs to the running one and does not call it either;
//   - a listener may remove itself, and may destroy the list (or the object that owns it):
//     the call then stops there. A listener destroyed that way must not touch its own
//     captures after doing so.
//
// A copy (a component copied by instantiate) has the copied list's listeners, as they will be
// once a running call has ended.
template <class... Args>
class Listeners {
 public:
  using Id = int;
  using Fn = std::function<void(Args...)>;

  Listeners() = default;
  Listeners(const Listeners& other) : next_(other.next_), wrapped_(other.wrapped_) {
    for (const std::vector<Entry>* list : {&other.entries_, &other.added_})
      for (const Entry& e : *list)
        if (!e.removed && e.live()) entries_.push_back(e);
  }
  Listeners& operator=(const Listeners&) = delete;
  ~Listeners() {
    if (gone_) *gone_ = true;
  }

  // An empty function adds nothing and returns 0.
  Id add(Fn fn, const Object* link = nullptr) {
    if (!fn) return 0;
    std::vector<Entry>& list = depth_ > 0 ? added_ : entries_;
    list.push_back(Entry{next_id(), std::move(fn), link ? link->liveness() : nullptr, false});
    return list.back().id;
  }

  // False when no listener has that id (any more).
  bool remove(Id id) {
    if (id == 0) return false;
    for (auto it = added_.begin(); it != added_.end(); ++it)
      if (it->id == id) {
        added_.erase(it);
        return true;
      }
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id != id || it->removed) continue;
      if (depth_ > 0) {
        it->removed = true;  // it may be the one running: it goes once the call has ended
      } else {
        entries_.erase(it);
      }
      return true;
    }
    return false;
  }

  void remove_all() {
    added_.clear();
    if (depth_ > 0) {
      for (Entry& e : entries_) e.removed = true;
    } else {
      entries_.clear();
    }
  }

  // Listeners that a call made now would reach, or that wait for the next one.
  std::size_t count() const {
    std::size_t n = 0;
    for (const std::vector<Entry>* list : {&entries_, &added_})
      for (const Entry& e : *list)
        if (!e.removed && e.live()) ++n;
    return n;
  }
  bool empty() const { return count() == 0; }

  void invoke(Args... args) {
    Call call(*this);
    // Entries neither move nor go away during a call (additions wait aside, removals only
    // mark), so the listener running stays where it is.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (e.removed || !e.live()) continue;
      e.fn(args...);
      if (call.gone) return;
    }
  }

 private:
  struct Entry {
    Id id;
    Fn fn;
    std::shared_ptr<detail::Liveness> link;
    bool removed;
    bool live() const { return !link || link->alive; }
  };

  // One call in progress: notes whether the list was destroyed meanwhile and, as the outermost
  // call ends, drops what was removed and lets in what was added.
  struct Call {
    explicit Call(Listeners& l) : list(l), outer(l.gone_) {
      list.gone_ = &gone;
      ++list.depth_;
    }
    ~Call() {
      if (gone) {
        if (outer) *outer = true;
        return;
      }
      list.gone_ = outer;
      if (--list.depth_ == 0) list.settle();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    Listeners& list;
    bool* outer;
    bool gone = false;
  };

  void settle() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed || !e.live(); });
    for (Entry& e : added_) entries_.push_back(std::move(e));
    added_.clear();
  }

  // Ids count up from 1; after the largest they start again, skipping ids still in use.
  Id next_id() {
    for (;;) {
      const Id id = next_;
      if (next_ == INT_MAX) {
        next_ = 1;
        wrapped_ = true;
      } else {
        ++next_;
      }
      if (!wrapped_ || !in_use(id)) return id;
    }
  }
  bool in_use(Id id) const {
    for (const std::vector<Entry>* list : {&entries_, &added_})
      for (const Entry& e : *list)
        if (e.id == id) return true;
    return false;
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // added during a call
  Id next_ = 1;
  bool wrapped_ = false;
  int depth_ = 0;
  bool* gone_ = nullptr;  // of the innermost call in progress
};

}  // namespace engine
