#include "platform/vehicles/CarTouchPanel.h"

#include <algorithm>
#include <cmath>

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
float safe(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

CarInput CarTouchPanel::car_input() const {
  if (!is_active_and_enabled()) return {};
  CarInput in;
  in.throttle = gas ? 1.0f : 0.0f;
  in.brake = brake ? 1.0f : 0.0f;
  in.handbrake = handbrake;
  switch (steering_scheme) {
    case SteeringScheme::ArrowButtons:
      in.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
      break;
    case SteeringScheme::Tilt:
      in.steer = safe(tilt) * tilt_sensitivity;
      break;
    case SteeringScheme::SteeringWheel:
      in.steer = steering_wheel_max_angle > 0.0f ? safe(wheel_angle) / steering_wheel_max_angle : 0.0f;
      break;
  }
  return in.clamped();
}

void CarTouchPanel::change_camera() {
  CarCamera* cam = car_camera.get();
  if (!cam) cam = world().find_component<CarCamera>();
  if (!cam) {
    world().log().warning("car touch panel: no car camera to change");
    return;
  }
  cam->next_view();
}

void CarTouchPanel::release_all() {
  gas = brake = left = right = handbrake = false;
  tilt = 0.0f;
  wheel_angle = 0.0f;
}

void CarTouchPanel::on_enable() { DriverInput::of(world()).add_panel(*this); }

void CarTouchPanel::on_disable() {
  // A finger on a hidden panel must not keep the car going when the panel comes back.
  release_all();
  DriverInput::of(world()).remove_panel(*this);
}

}  // namespace platform
