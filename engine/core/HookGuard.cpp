/*
 * Turns an exception caught at an engine call site into a log line and, when the same hook throws
 * again, into a disabled component. Both reporters read the exception in flight, so they must run
 * while a catch block is handling it. A delayed call linked to a component is passed on to
 * hook_threw and counted in that component's failed_hooks_ bits.
 */
#include "engine/core/HookGuard.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace engine {
namespace {

// Indexed by the value of Hook, so the order here must follow the enum.
constexpr std::array<const char*, kHookCount> kNames = {
    "on_create",        "on_enable",           "on_start",           "on_physics_step",
    "on_update",        "on_late_update",      "on_disable",         "on_destroy",
    "on_trigger_enter", "on_trigger_stay",     "on_trigger_exit",    "on_collision_enter",
    "on_application_focus", "on_application_pause", "routine",       "delayed call",
};

// A message can be anything a thrower put in it; a long one is cut so one bad throw cannot
// flood the log.
constexpr std::size_t kMaxMessage = 300;

// The bare throw rethrows the exception being handled to learn its type; with none in flight it
// would end the process.
std::string current_message() {
  std::string text;
  try {
    throw;
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "an exception that is not a std::exception";
  }
  if (text.size() > kMaxMessage) text = text.substr(0, kMaxMessage) + "...";
  return text;
}

std::string class_name(const Component& c) {
  if (const TypeInfo* t = Registry::get().type_of(c)) return t->name();
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter.
  const std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? plain.get() : typeid(c).name();
}

}  // namespace

const char* hook_name(Hook hook) { return kNames[static_cast<std::size_t>(hook)]; }

void hook_threw(Component& c, Hook hook) noexcept {
  try {
    const std::string message = current_message();
    const std::string object = c.owner_ ? c.owner_->name() : std::string("?");
    const std::string where = std::string(hook_name(hook)) + " of " + class_name(c) + " on '" + object + "'";
    // One bit per hook: Update has value 4, so its bit is 16. Sixteen hooks fill the 16-bit mask
    // exactly.
    const auto bit = static_cast<std::uint16_t>(1u << static_cast<unsigned>(hook));
    // The world's log is reached through the owner, so a component without one reports through
    // debug_log.
    const auto say = [&](std::string text) {
      if (c.owner_) {
        c.world().log().error(std::move(text), c.log_context());
      } else {
        debug_log(std::move(text), LogLevel::Error);
      }
    };
    if ((c.failed_hooks_ & bit) == 0) {
      c.failed_hooks_ = static_cast<std::uint16_t>(c.failed_hooks_ | bit);
      say(where + " threw: " + message + "; the frame goes on");
      return;
    }
    // A component that is already disabled gets no further log line for a repeated throw.
    if (!c.enabled()) return;
    say(where + " threw again: " + message + "; the component is disabled");
    c.set_enabled(false);
  } catch (...) {
    // Out of memory while reporting: the report is lost, the frame still goes on.
  }
}

void delayed_call_threw(const Object* link) noexcept {
  try {
    // A null link fails both casts and ends in the plain debug_log line.
    if (const auto* c = dynamic_cast<const Component*>(link)) {
      hook_threw(const_cast<Component&>(*c), Hook::DelayedCall);
      return;
    }
    const std::string message = current_message();
    if (const auto* o = dynamic_cast<const GameObject*>(link)) {
      o->world().log().error("delayed call of '" + o->name() + "' threw: " + message + "; the frame goes on",
                             LogContext{o->name(), o->instance_id()});
    } else {
      debug_log("delayed call threw: " + message + "; the frame goes on", LogLevel::Error);
    }
  } catch (...) {
  }
}

}  // namespace engine
