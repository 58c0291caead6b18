/*
 * Turns on-screen controls into one car input and keeps the controls shown in line with the
 * steering scheme. A pedal or arrow counts as pressed through its public flag or through a pointer
 * held on the child of that name, so both have to be cleared to let go. The panel joins the driver
 * input when enabled; when disabled it releases everything and leaves. While enabled, its update
 * reapplies the scheme and recentres a released wheel.
 */
#include "platform/vehicles/CarTouchPanel.h"

#include <algorithm>

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerHolds.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/DriverInput.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using P = CarTouchPanel;
const engine::Registration<P> registration("CarTouchPanel", [](auto& t) {
  t.field("car_camera", &P::car_camera)
      .field("steering_scheme", &P::steering_scheme)
      .field("tilt_sensitivity", &P::tilt_sensitivity)
      .field("steering_wheel_max_angle", &P::steering_wheel_max_angle)
      .field("steering_wheel", &P::steering_wheel)
      .field("gas", &P::gas)
      .field("brake", &P::brake)
      .field("left", &P::left)
      .field("right", &P::right)
      .field("handbrake", &P::handbrake)
      .field("tilt", &P::tilt)
      .field("wheel_angle", &P::wheel_angle)
      .op("set_steering_scheme", &P::set_steering_scheme)
      .op("change_camera", &P::change_camera)
      .op("release_all", &P::release_all);
});
}  // namespace

namespace {
// Tilt, wheel angle and slider value may be NaN or infinite, and a NaN would carry through the
// arithmetic into the steering. Such a value counts as centred.
float safe(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

CarInput CarTouchPanel::car_input() const {
  if (!is_active_and_enabled()) return {};
  CarInput in;
  in.throttle = is_down(Control::Gas) ? 1.0f : 0.0f;
  in.brake = is_down(Control::Brake) ? 1.0f : 0.0f;
  in.handbrake = is_down(Control::Handbrake);
  switch (steering_scheme) {
    case SteeringScheme::ArrowButtons:
      // Both arrows held cancel out: 1 - 1 = 0.
      in.steer = (is_down(Control::Right) ? 1.0f : 0.0f) - (is_down(Control::Left) ? 1.0f : 0.0f);
      break;
    case SteeringScheme::Tilt:
      in.steer = safe(tilt) * tilt_sensitivity;
      break;
    case SteeringScheme::SteeringWheel: {
      // A maximum angle of zero or less gives no steering here rather than a division by zero. An
      // angle of 90 with a maximum of 180 gives 0.5.
      in.steer = steering_wheel_max_angle > 0.0f ? safe(wheel_angle) / steering_wheel_max_angle : 0.0f;
      // The slider adds to the angle above, and a hidden one is ignored. An angle share of 0.5 and
      // a slider at 0.7 make 1.2, which is left for clamped() at the end.
      if (const engine::Slider* wheel = steering_wheel.get(); wheel && wheel->game_object().active_in_hierarchy())
        in.steer += safe(wheel->value());
      break;
    }
  }
  return in.clamped();
}

void CarTouchPanel::set_steering_scheme(SteeringScheme scheme) {
  steering_scheme = scheme;
  show_scheme_controls();
}

void CarTouchPanel::show_scheme_controls() {
  const bool arrows = steering_scheme == SteeringScheme::ArrowButtons;
  // Runs on every update, so an arrow is switched only when its state differs from what the scheme
  // wants. A panel without these children is fine.
  for (const char* name : {"left", "right"})
    if (engine::GameObject* arrow = game_object().find_child(name); arrow && arrow->active_self() != arrows)
      arrow->set_active(arrows);
  if (engine::Slider* wheel = steering_wheel.get()) {
    const bool shown = steering_scheme == SteeringScheme::SteeringWheel;
    if (wheel->game_object().active_self() != shown) wheel->game_object().set_active(shown);
  }
}

void CarTouchPanel::change_camera() {
  CarCamera* cam = car_camera.get();
  // A level that looks through a car camera of its own (an ATV's, a shoot level's) while the
  // panel's is off: the button steps the one the player sees.
  if (!cam || !cam->game_object().active_in_hierarchy())
    if (CarCamera* shown = world().find_component<CarCamera>()) cam = shown;
  if (!cam) {
    world().log().warning("car touch panel: no car camera to change");
    return;
  }
  cam->next_view();
}

bool CarTouchPanel::is_down(Control control) const {
  // One index reads both the flags and kHeldControls, so the two lists must keep the order of
  // Control. A new control needs an entry in each.
  const auto i = static_cast<std::size_t>(control);
  const bool flags[] = {gas, brake, left, right, handbrake};
  return flags[i] || engine::PointerHolds::of(world()).held_under(game_object(), kHeldControls[i]);
}

const CarTouchPanel* CarTouchPanel::panel_of_control(const engine::GameObject& control) {
  // The name is tested first: an object not named as a held control gives null even inside a
  // panel.
  if (std::find(kHeldControls.begin(), kHeldControls.end(), control.name()) == kHeldControls.end()) return nullptr;
  // The walk starts at the parent, and the nearest panel above wins.
  for (const engine::GameObject* p = control.parent(); p; p = p->parent())
    if (const auto* panel = p->get<CarTouchPanel>()) return panel;
  return nullptr;
}

void CarTouchPanel::release_all() {
  // The pointer holds go as well as the flags, since is_down() accepts either: clearing gas alone
  // would leave the pedal down under a resting finger.
  engine::PointerHolds::of(world()).release_under(game_object());
  gas = brake = left = right = handbrake = false;
  tilt = 0.0f;
  wheel_angle = 0.0f;
  if (engine::Slider* wheel = steering_wheel.get()) wheel->set_value_silently(0.0f);
}

void CarTouchPanel::on_enable() {
  // The right controls are shown before the driver input learns of the panel.
  show_scheme_controls();
  DriverInput::of(world()).add_panel(*this);
}

void CarTouchPanel::on_update() {
  // The scheme may have been set as a field.
  show_scheme_controls();
  // A wheel let go turns back to the middle.
  if (engine::Slider* wheel = steering_wheel.get();
      wheel && wheel->value() != 0.0f && !engine::PointerHolds::of(world()).held(wheel->game_object()))
    wheel->set_value_silently(0.0f);
}

void CarTouchPanel::on_disable() {
  // A finger on a hidden panel must not keep the car going when the panel comes back.
  release_all();
  // Undoes the add_panel of on_enable, which was handed this object by reference.
  DriverInput::of(world()).remove_panel(*this);
}

}  // namespace platform
