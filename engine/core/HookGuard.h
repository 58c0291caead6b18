#pragma once
// Hooks, routines and delayed calls are the game's code run by the engine: one that throws must
// not end the process or the frame. Each engine call site catches what they throw and reports
// it here; the frame goes on.
#include <cstdint>

namespace engine {

class Component;
class Object;

// Every place the engine calls into a component.
enum class Hook : std::uint8_t {
  Create,
  Enable,
  Start,
  PhysicsStep,
  Update,
  LateUpdate,
  Disable,
  Destroy,
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  CollisionEnter,
  ApplicationFocus,
  ApplicationPause,
  Routine,
  DelayedCall,
};
inline constexpr unsigned kHookCount = 16;

// The hook as it is written in a component ("on_update"), or "routine" and "delayed call".
const char* hook_name(Hook hook);

// Reports the exception being handled (call it from a catch block). The first throw from a
// hook of a component is logged with its object, its class and the hook; a second one from the
// same hook disables the component, since it would most likely go on throwing each frame.
void hook_threw(Component& component, Hook hook) noexcept;
// The same for a delayed call: linked to a component, it counts as that component's; linked
// to an object or to nothing, it is logged with what is known.
void delayed_call_threw(const Object* link) noexcept;

template <class F>
void guarded(Component& component, Hook hook, F&& call) noexcept {
  try {
    call();
  } catch (...) {
    hook_threw(component, hook);
  }
}

}  // namespace engine
