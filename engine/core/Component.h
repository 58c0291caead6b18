#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
class CloneMap;
struct LogContext;

// A behaviour attached to a GameObject. Every hook is optional. Derive through
// Behaviour<Derived> so that the type can be cloned by instantiate.
class Component : public Object {
 public:
  Component() = default;
  // Copies carry the settings of a component (its fields and enabled flag), never its attachment.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& game_object() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  // This component as the subject of a log line: its object's name and its own instance id.
  LogContext log_context() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool is_active_and_enabled() const { return live_; }

  // Routines belong to this component: they stop when its object is deactivated or destroyed.
  RoutineHandle start_routine(Routine routine);
  void stop_routine(RoutineHandle handle);
  void stop_all_routines();

  virtual std::unique_ptr<Component> clone() const = 0;
  // After instantiate: remap references that pointed inside the copied hierarchy.
  virtual void on_cloned(const CloneMap&) {}

  // Lifecycle hooks.
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  virtual void on_update() {}
  virtual void on_late_update() {}
  virtual void on_physics_step() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  // Contacts.
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_stay(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}
  virtual void on_collision_enter(const Collision&) {}
  // Application focus and pause (focus lost pauses, focus regained resumes).
  virtual void on_application_focus(bool /*focused*/) {}
  virtual void on_application_pause(bool /*paused*/) {}
  // A message sent by name to this component's object (GameObject::send_message). A component
  // that knows `name` acts on it and returns true; `value` is empty or holds the sender's value.
  virtual bool on_message(std::string_view /*name*/, const std::any& /*value*/) { return false; }

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;           // hooks are running: enabled on an active object
  bool destroyed_ = false;
  bool pending_start_ = false;
  std::uint32_t update_slot_ = UINT32_MAX;  // index in the world's update list
  std::vector<RoutineHandle> routines_;
};

// CRTP base giving a component type its clone.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
