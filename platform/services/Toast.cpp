#include "platform/services/Toast.h"

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

Toast::Toast(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

Toast& Toast::of(engine::World& world) { return world.extension<Toast>(); }

bool Toast::show(std::string message, int duration) {
  if (!host_activity_available) {
    journal_.record("toast", "no_activity", {{"message", message}});
    return false;
  }
  journal_.record("toast", "show", {{"message", message}, {"duration", std::to_string(duration)}});
  shown_.push_back(ToastRecord{std::move(message), duration, world_.time().frame()});
  return true;
}

}  // namespace platform
