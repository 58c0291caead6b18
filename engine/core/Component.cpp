#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

LogContext Component::log_context() const {
  return LogContext{owner_ ? owner_->name() : std::string(), instance_id()};
}

void Component::set_enabled(bool on) {
  if (on == enabled_ || destroyed_) return;
  enabled_ = on;
  if (!owner_ || !owner_->active_in_hierarchy()) return;
  if (on) {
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
