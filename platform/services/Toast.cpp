/*
 * Lays toasts end to end on the real-time clock by fixing each one's start and end when it is
 * requested, so no timer is needed.
 */
#include "platform/services/Toast.h"

#include <algorithm>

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
  const double now = world_.time().real_time();
  // A short toast shown at 10.0 ends at 12.0; one requested at 11.0 therefore starts at 12.0, and
  // one requested after the last has ended starts at once.
  const double start = shown_.empty() ? now : std::max(now, shown_.back().hidden_at);
  ToastRecord record{std::move(message), duration, world_.time().frame(), start, start + length_seconds(duration)};
  journal_.record("toast", "show",
                  {{"message", record.message},
                   {"duration", std::to_string(duration)},
                   {"shown_at", journal_number(record.shown_at)},
                   {"seconds", journal_number(length_seconds(duration))}});
  shown_.push_back(std::move(record));
  return true;
}

const ToastRecord* Toast::on_screen() const {
  const double now = world_.time().real_time();
  // The end is exclusive, so at 12.0 the second toast is returned, not the first.
  for (const auto& t : shown_)
    if (t.shown_at <= now && now < t.hidden_at) return &t;
  return nullptr;
}

}  // namespace platform
