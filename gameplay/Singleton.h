#pragma once
// The single-instance holder the mode controllers derive from.
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

namespace game {

// Holds the one running instance of T. The first ask, and every ask after the held instance
// was destroyed, looks it up among the running world's active objects (so the level being
// played, never an inactive one); the instance can also be set directly. The holder is
// published: it reads null once its instance is gone and is cleared by every new world.
template <class T>
class Singleton : public engine::Behaviour<T> {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> hold(lock_);
    if (T* held = instance_.get()) return held;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    T* found = world->template find_component<T>();
    instance_ = found;
    return found;
  }
  static void set_Instance(T* value) {
    std::lock_guard<std::mutex> hold(lock_);
    instance_ = value;
  }

 private:
  inline static engine::Published<T> instance_;
  inline static std::mutex lock_;
};

}  // namespace game
