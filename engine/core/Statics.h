#pragma once
// Published statics and process-lifetime values. Each registers a reset with the registry;
// every new World calls them all, so worlds never leak state into one another.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

class Statics {
 public:
  // Registers a reset; the token takes it back (a value that ends before the process does).
  static std::uint64_t add(std::function<void()> reset);
  static void remove(std::uint64_t token);
  static void reset_all();
};

// A value that lives "for the process": it starts at `initial` with every new world.
template <class T>
class ProcessValue {
 public:
  explicit ProcessValue(T initial)
      : initial_(initial), value_(initial), token_(Statics::add([this] { value_ = initial_; })) {}
  ~ProcessValue() { Statics::remove(token_); }
  ProcessValue(const ProcessValue&) = delete;
  ProcessValue& operator=(const ProcessValue&) = delete;
  ProcessValue& operator=(T v) { value_ = std::move(v); return *this; }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  T& get() { return value_; }

 private:
  T initial_;
  T value_;
  std::uint64_t token_;
};

// A published single instance (a controller's static reference). Reads null once the
// instance is destroyed, and is cleared by every new world.
template <class T>
class Published {
 public:
  Published() : token_(Statics::add([this] { ref_ = {}; })) {}
  ~Published() { Statics::remove(token_); }
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;
  Published& operator=(T* p) { ref_ = Ref<T>(p); return *this; }
  T* get() const { return ref_.get(); }
  T* operator->() const { return ref_.get(); }
  explicit operator bool() const { return ref_.get() != nullptr; }
  void clear() { ref_ = {}; }

 private:
  Ref<T> ref_;
  std::uint64_t token_;
};

}  // namespace engine
