#pragma once
#include <deque>
#include <utility>

namespace platform {

// A policy knob: a standing value, optionally preceded by a queue of outcomes for the next calls.
//   Scripted<LoadOutcome> load;          // every load uses load.standing
//   load.then({.fill = false});          // ... except the next one
template <class T>
struct Scripted {
  T standing{};
  std::deque<T> queued;

  Scripted() = default;
  Scripted(T value) : standing(std::move(value)) {}  // NOLINT: a plain value sets the standing outcome

  Scripted& then(T value) {
    queued.push_back(std::move(value));
    return *this;
  }
  // The outcome for this call: the oldest queued one, else the standing one.
  T next() {
    if (queued.empty()) return standing;
    T v = std::move(queued.front());
    queued.pop_front();
    return v;
  }
  const T& peek() const { return queued.empty() ? standing : queued.front(); }
};

}  // namespace platform
