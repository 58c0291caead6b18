/*
 * Lets an on-screen button push a named input axis. Enabling it adds it to the world's DriverInput
 * and disabling it takes it off again, while push() works out the current contribution at each
 * call from the pointer holds of the world.
 */
#include "platform/vehicles/TouchAxisButton.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/ui/PointerHolds.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "platform/vehicles/DriverInput.h"

namespace platform {

namespace {
using B = TouchAxisButton;
const engine::Registration<B> registration("TouchAxisButton", [](auto& t) {
  t.field("axis", &B::axis).field("value", &B::value);
});
}  // namespace

float TouchAxisButton::push() const {
  // A NaN or infinite value counts as no push, so it never gets into the axis sum.
  if (!is_active_and_enabled() || !std::isfinite(value)) return 0.0f;
  return engine::PointerHolds::of(world()).held(game_object()) ? value : 0.0f;
}

void TouchAxisButton::on_enable() { DriverInput::of(world()).add_axis_button(*this); }

void TouchAxisButton::on_disable() {
  // A finger on a hidden pad must not keep the robot walking when the pad comes back.
  engine::PointerHolds::of(world()).release(game_object());
  DriverInput::of(world()).remove_axis_button(*this);
}

bool acts_while_held(const engine::GameObject& control) {
  return control.get<TouchAxisButton>() || CarTouchPanel::panel_of_control(control);
}

}  // namespace platform
