#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
struct Liveness {
  bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point at: objects and components. Each carries a liveness
// token that the engine clears when the target is destroyed.
class Object {
 public:
  Object() : life_(std::make_shared<detail::Liveness>()), id_(next_instance_id()) {}
  // A copy is a new object with its own liveness and id.
  Object(const Object&) : life_(std::make_shared<detail::Liveness>()), id_(next_instance_id()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  bool alive() const { return life_->alive; }
  const std::shared_ptr<detail::Liveness>& liveness() const { return life_; }
  // Unique among the objects and components made since the world began (1, 2, 3, ...), so
  // names built from it are the same in every run.
  std::int64_t instance_id() const { return id_; }
  // Every new world numbers from 1 again.
  static void reset_instance_ids();

 protected:
  void mark_dead() { life_->alive = false; }

 private:
  static std::int64_t next_instance_id();

  std::shared_ptr<detail::Liveness> life_;
  std::int64_t id_;
};

// A reference to an object or component that reads null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->liveness() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.raw() ? o.raw()->liveness() : nullptr) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // The pointer even when dead; only for identity comparisons.
  T* raw() const { return ptr_; }
  void reset() { ptr_ = nullptr; life_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Liveness> life_;
};

}  // namespace engine
