/*
 * Turns the driver's input into wheel drive for a car on each physics step. A step reads the
 * input, finds the body and its wheels, gives the wheels their roles and hands all of it to the
 * ground drive with handling worked out afresh. That handling layers the shared preset and then
 * any boost over the car's own fields. A missing or frozen body ends the step early.
 */
#include "platform/vehicles/CarController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/VehicleBody.h"
#include "platform/vehicles/VehicleBoost.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using C = CarController;
// The preset is one for every car of the run; reached through any car.
const engine::Registration<C> registration("CarController", [](auto& t) {
  t.field("body", &C::body)
      .field("controls", &C::controls)
      .field("top_speed", &C::top_speed)
      .field("acceleration", &C::acceleration)
      .field("brake_deceleration", &C::brake_deceleration)
      .field("reverse_speed", &C::reverse_speed)
      .field("coast_deceleration", &C::coast_deceleration)
      .field("handbrake_deceleration", &C::handbrake_deceleration)
      .field("turn_rate", &C::turn_rate)
      .field("can_control", &C::can_control)
      .field(
          "behaviour", [](const C&) { return C::behaviour(); }, [](C&, CarBehaviour b) { C::set_behaviour(b); })
      .read_only("speed", &C::speed)
      .read_only("listening", &C::listening)
      .op("reset_vehicle", &C::reset_vehicle)
      .op("set_behaviour", [](C&, CarBehaviour b) { C::set_behaviour(b); });
});
}  // namespace

namespace {
engine::ProcessValue<CarBehaviour>& preset() {
  // Built on the first call, so the preset is ready whenever it is first asked for, and starts as
  // Simulator.
  static engine::ProcessValue<CarBehaviour> value(CarBehaviour::Simulator);
  return value;
}
}  // namespace

void CarController::set_behaviour(CarBehaviour behaviour) { preset() = behaviour; }
CarBehaviour CarController::behaviour() { return preset().get(); }

DriveHandling CarController::handling() const {
  DriveHandling h;
  h.top_speed = top_speed;
  h.acceleration = acceleration;
  h.brake_deceleration = brake_deceleration;
  h.reverse_speed = reverse_speed;
  h.coast_deceleration = coast_deceleration;
  h.handbrake_deceleration = handbrake_deceleration;
  h.turn_rate = turn_rate;
  // The factors work on the copy in h, so they do not pile up from step to step. With the default
  // fields, Simulator gives acceleration 4.8 and turn rate 45, Racing gives top speed 34.5, and
  // SemiArcade gives braking 15 and turn rate 78.
  switch (behaviour()) {
    case CarBehaviour::Simulator:  // heavy: slow to pick up, wide turns
      h.acceleration *= 0.8f;
      h.turn_rate *= 0.75f;
      h.coast_deceleration *= 0.6f;
      break;
    case CarBehaviour::Racing:  // quick and fast, stiff steering
      h.top_speed *= 1.15f;
      h.acceleration *= 1.2f;
      h.turn_rate *= 0.9f;
      break;
    case CarBehaviour::SemiArcade:  // forgiving: sharp turns, strong brakes, turns at low speed
      h.acceleration *= 1.1f;
      h.brake_deceleration *= 1.25f;
      h.turn_rate *= 1.3f;
      h.full_turn_speed = 2.0f;
      break;
  }
  const BoostFactors boost = VehicleBoost::on(world(), game_object());
  // Boost multiplies what the preset left: a speed factor of 2 takes Racing's 34.5 to 69.
  h.top_speed *= boost.speed;
  h.acceleration *= boost.acceleration;
  return h;
}

void CarController::on_cloned(const engine::CloneMap& map) {
  body = map.remap(body);
  controls = map.remap(controls);
}

bool CarController::listening() const { return can_control && controls_shown(controls); }

void CarController::on_create() { bind_vehicle_body(game_object(), body); }

void CarController::on_physics_step() {
  // Read before the body is checked, so last_input() is up to date even in a step that returns
  // early. A car that is not listening gets a default input instead of keeping the last one, so a
  // pedal held when the panel hides does not stay pressed.
  last_input_ = listening() ? DriverInput::of(world()).car() : CarInput{};
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  if (missing_body(*this, b, warned_no_body_)) return;
  const auto wheels = vehicle_wheels(*b, WheelPlan::Car, tyres, wheel_positions);
  engine::WheelSet& set = wheel_set_for(*b, wheels);
  // A frozen body is held and its drive stopped before any roles or handling are worked out, so
  // input has no effect on it.
  if (body_state(b) == BodyState::Frozen) {
    hold_frozen(*b);
    drive_.stop(set, *b);
    return;
  }
  WheelRoles roles;
  // Roles go by position in the list, which is why the mounts must name the front pair first. Four
  // wheels give driven 0 to 3, steered 0 and 1, rear 2 and 3.
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    roles.driven.push_back(i);
    (i < 2 ? roles.steered : roles.rear).push_back(i);
  }
  // Front to rear distance, taken from the first and last mounts: z of 1.3 and -1.3 gives 2.6.
  // With fewer than three wheels there is no rear wheel to measure to, so the default wheelbase
  // stays.
  if (wheels.size() >= 3) roles.wheelbase = std::fabs(wheels.front().position.z - wheels.back().position.z);
  drive_.step(set, *b, roles, handling(), last_input_);
  // Off a ramp with every wheel in the air, it rights itself to land on its wheels.
  if (set.grounded_count() == 0 && !set.wheels.empty()) level_out(*b, 10.0f, 3.0f);
}

void CarController::reset_vehicle() {
  reset_upright(game_object(), vehicle_body(game_object(), body));
  // speed() reads this value, and would otherwise report the speed from before the reset until the
  // next step.
  drive_.speed = 0.0f;
}

}  // namespace platform
