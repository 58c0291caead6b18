/*
 * Merges an input source with touch panels and axis buttons into one reading per world. Both
 * reads, for the car and for a named axis, first refresh the source's frame, then add what the
 * registered touch controls ask and clamp the sum.
 */
#include "platform/vehicles/DriverInput.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "platform/vehicles/TouchAxisButton.h"
#include "platform/vehicles/VirtualAxes.h"

namespace platform {

DriverInput& DriverInput::of(engine::World& world) { return world.extension<DriverInput>(); }

void DriverInput::set_source(std::shared_ptr<InputSource> source) {
  source_ = std::move(source);
  // No real frame has this number, so the next read polls again even within the current frame.
  polled_frame_ = UINT64_MAX;  // the new source is heard at once
}

void DriverInput::refresh() {
  const std::uint64_t frame = world_.time().frame();
  if (frame == polled_frame_) return;
  // Marked before polling, so a source that reads the driver input from its own poll does not
  // start another one.
  polled_frame_ = frame;
  frame_ = {};
  if (source_) source_->poll(world_, frame_);

  // An axis the source stopped feeding goes back to rest rather than keeping its last value.
  VirtualAxes& axes = VirtualAxes::of(world_);
  // These are the names from the previous poll, so a replaced or removed source has its axes put
  // to rest here too.
  for (const std::string& name : fed_axes_) {
    const bool still_fed =
        std::any_of(frame_.axes.begin(), frame_.axes.end(), [&](const auto& a) { return a.first == name; });
    if (!still_fed) axes.set_value(name, 0.0f);
  }
  fed_axes_.clear();
  for (const auto& [name, value] : frame_.axes) {
    axes.set_value(name, value);
    fed_axes_.push_back(name);
  }
}

CarInput DriverInput::car() {
  refresh();
  // Clamped before the panels are added, so a source steering 5 counts as 1 and a panel's -1 still
  // cancels it.
  CarInput sum = frame_.car.clamped();
  // Panels that no longer exist leave empty references; they are dropped before the loop
  // dereferences them.
  std::erase_if(panels_, [](const engine::Ref<CarTouchPanel>& p) { return !p; });
  for (const auto& p : panels_) {
    const CarInput in = p->car_input();
    sum.throttle += in.throttle;
    sum.brake += in.brake;
    sum.steer += in.steer;
    sum.handbrake = sum.handbrake || in.handbrake;
  }
  return sum.clamped();
}

float DriverInput::axis(std::string_view name) {
  refresh();
  const VirtualAxes& axes = VirtualAxes::of(world_);
  // Returns before the buttons are summed, so a held button cannot move an unregistered axis
  // either.
  if (!axes.is_registered(name)) return 0.0f;
  float sum = axes.value(name);
  std::erase_if(axis_buttons_, [](const engine::Ref<TouchAxisButton>& b) { return !b; });
  for (const auto& b : axis_buttons_)
    if (b->axis == name) sum += b->push();
  return std::clamp(sum, -1.0f, 1.0f);
}

void DriverInput::add_axis_button(TouchAxisButton& button) {
  // A second entry for the same button would count its push twice.
  for (const auto& b : axis_buttons_)
    if (b.get() == &button) return;
  axis_buttons_.emplace_back(&button);
}

void DriverInput::remove_axis_button(const TouchAxisButton& button) {
  std::erase_if(axis_buttons_, [&](const engine::Ref<TouchAxisButton>& b) { return !b || b.get() == &button; });
}

void DriverInput::add_panel(CarTouchPanel& panel) {
  for (const auto& p : panels_)
    if (p.get() == &panel) return;
  panels_.emplace_back(&panel);
}

void DriverInput::remove_panel(const CarTouchPanel& panel) {
  std::erase_if(panels_, [&](const engine::Ref<CarTouchPanel>& p) { return !p || p.get() == &panel; });
}

}  // namespace platform
