/*
 * Stores per-wheel drive, brake and steer commands and hands back what is known of each wheel.
 * Commands and states sit in vectors apart from wheels, so every access checks its index. Enabling
 * the component adds it to the world's physics and disabling removes it.
 */
#include "engine/physics/WheelSet.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// Returned by reference for an index with no state, so it must outlive every caller.
const WheelState kNoWheel{};
}

// A wheel that does not exist takes no command.
WheelSet::Command* WheelSet::command(std::size_t wheel) {
  // The public wheels vector may have grown since the last command. New entries start at zero, and
  // resizing can move the storage, so the returned pointer is for immediate use.
  if (commands_.size() < wheels.size()) commands_.resize(wheels.size());
  return wheel < commands_.size() ? &commands_[wheel] : nullptr;
}

void WheelSet::set_drive(std::size_t wheel, float newtons) {
  if (Command* c = command(wheel)) c->drive = newtons;
}
void WheelSet::set_brake(std::size_t wheel, float newtons) {
  if (Command* c = command(wheel)) c->brake = newtons;
}
void WheelSet::set_steer(std::size_t wheel, float degrees) {
  if (Command* c = command(wheel)) c->steer = degrees;
}

float WheelSet::drive(std::size_t wheel) const { return wheel < commands_.size() ? commands_[wheel].drive : 0.0f; }
float WheelSet::brake(std::size_t wheel) const { return wheel < commands_.size() ? commands_[wheel].brake : 0.0f; }
float WheelSet::steer(std::size_t wheel) const { return wheel < commands_.size() ? commands_[wheel].steer : 0.0f; }

const WheelState& WheelSet::state(std::size_t wheel) const {
  return wheel < states_.size() ? states_[wheel] : kNoWheel;
}

std::size_t WheelSet::grounded_count() const {
  std::size_t n = 0;
  for (const WheelState& s : states_)
    if (s.grounded) ++n;
  return n;
}

void WheelSet::on_enable() { world().physics().add(*this); }
void WheelSet::on_disable() { world().physics().remove(*this); }

}  // namespace engine
