#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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
class HookList;
enum class Hook : std::uint8_t;
template <class Derived, class Base>
class Behaviour;

// The hooks the world calls from a list of its own each frame (or at a focus change). A
// component joins only the lists of the hooks its class overrides.
enum class FrameHook : std::uint8_t { PhysicsStep, Update, LateUpdate, Focus };
inline constexpr std::size_t kFrameHookCount = 4;
inline constexpr std::uint8_t kAllFrameHooks = (1u << kFrameHookCount) - 1;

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

  // Components are allocated from pools of their size, so that those made together lie
  // together and a walk over them reads memory in order.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t align);
  static void operator delete(void* p, std::size_t size) noexcept;
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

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
  friend class HookList;
  template <class Derived, class Base>
  friend class Behaviour;
  friend void hook_threw(Component& component, Hook hook) noexcept;

  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  // A bit per FrameHook that this component's class overrides; Behaviour<Derived> knows.
  virtual std::uint8_t frame_hooks() const { return kAllFrameHooks; }

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;           // hooks are running: enabled on an active object
  bool destroyed_ = false;
  std::uint16_t failed_hooks_ = 0;  // a bit per Hook that has thrown once
  std::uint32_t pending_slot_ = kNoSlot;  // index in the world's list of starts to run
  std::array<std::uint32_t, kFrameHookCount> hook_slots_{kNoSlot, kNoSlot, kNoSlot, kNoSlot};
  std::vector<RoutineHandle> routines_;
};

// CRTP base giving a component type its clone and the list of frame hooks it overrides. The
// most derived class must be `Derived`: a class that derives further needs its own Behaviour.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 private:
  std::uint8_t frame_hooks() const override;
};

namespace detail {
// Whether a class overrides a hook, read from the type of the member pointer that naming the
// hook through the class gives: `void (Component::*)()` until some class declares its own.
// A hook that cannot be named that way (an overload set) counts as overridden.
#define TB_KEEPS_HOOK(hook, signature)                                                     \
  template <class T>                                                                      \
  constexpr bool keeps_##hook() {                                                         \
    if constexpr (requires { requires std::is_same_v<decltype(&T::hook), signature>; })   \
      return true;                                                                        \
    else                                                                                  \
      return false;                                                                       \
  }
TB_KEEPS_HOOK(on_physics_step, void (Component::*)())
TB_KEEPS_HOOK(on_update, void (Component::*)())
TB_KEEPS_HOOK(on_late_update, void (Component::*)())
TB_KEEPS_HOOK(on_application_focus, void (Component::*)(bool))
TB_KEEPS_HOOK(on_application_pause, void (Component::*)(bool))
#undef TB_KEEPS_HOOK

template <class T>
constexpr std::uint8_t frame_hooks_of() {
  auto bit = [](FrameHook h) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(h)); };
  std::uint8_t mask = 0;
  if (!keeps_on_physics_step<T>()) mask |= bit(FrameHook::PhysicsStep);
  if (!keeps_on_update<T>()) mask |= bit(FrameHook::Update);
  if (!keeps_on_late_update<T>()) mask |= bit(FrameHook::LateUpdate);
  if (!keeps_on_application_focus<T>() || !keeps_on_application_pause<T>()) mask |= bit(FrameHook::Focus);
  return mask;
}
}  // namespace detail

template <class Derived, class Base>
std::uint8_t Behaviour<Derived, Base>::frame_hooks() const {
  // A class deriving from Derived without a Behaviour of its own would have its hooks missed.
  if (typeid(*this) != typeid(Derived)) return kAllFrameHooks;
  return detail::frame_hooks_of<Derived>();
}

}  // namespace engine
