#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/EnumNames.h"
#include "platform/vehicles/GroundDrive.h"
#include "platform/vehicles/InputSource.h"
#include "platform/vehicles/VehicleWheels.h"

namespace platform {

// Handling presets of the car package. One setting for every car of the run: the last one
// set wins.
enum class CarBehaviour { Simulator, Racing, SemiArcade };
inline constexpr std::array<std::string_view, 3> kCarBehaviourNames = {"Simulator", "Racing", "SemiArcade"};

// A car-like vehicle (car, truck, ATV, forklift base): a body on four raycast wheels (a wheel
// set it adds to the body's object), driven from the world's driver input each physics step.
// Its front wheels steer; all four drive; the handbrake locks the rear pair. With every wheel
// in the air (off a ramp) it slowly rights itself, so that it lands on its wheels.
class CarController : public engine::Behaviour<CarController> {
 public:
  engine::Ref<engine::Rigidbody> body;  // empty: the body on this object, if any
  // The panel the player drives it through: the car takes its driver's input only while this
  // is shown, as on a phone. Empty: it always listens.
  engine::Ref<engine::GameObject> controls;

  // Base handling; the package's behaviour preset shapes it (see handling()).
  float top_speed = 30.0f;     // m/s
  float acceleration = 6.0f;   // m/s² at full throttle
  float brake_deceleration = 12.0f;
  float reverse_speed = 8.0f;
  float coast_deceleration = 1.5f;
  float handbrake_deceleration = 9.0f;
  float turn_rate = 60.0f;     // degrees per second at full lock
  // Off: the car ignores its driver and rolls out.
  bool can_control = true;

  // Wheels: mounts along the body object's own axes, front pair first; empty puts four at
  // the corners of the body's box.
  std::vector<engine::Vector3> wheel_positions;
  TyreSettings tyres;

  static void set_behaviour(CarBehaviour behaviour);
  static CarBehaviour behaviour();

  // The handling in force: the fields above under the current preset and any boost shown.
  DriveHandling handling() const;
  // Upright where it stands (heading kept), standing still.
  void reset_vehicle();

  // Along its heading at the last physics step, m/s; negative when reversing.
  float speed() const { return drive_.speed; }
  // Control allowed and its panel (if any) shown.
  bool listening() const;
  // What the car acted on in its last physics step (zero while it cannot be controlled).
  const CarInput& last_input() const { return last_input_; }

  void on_cloned(const engine::CloneMap& map) override;
  void on_create() override;
  void on_physics_step() override;

 private:
  GroundDrive drive_;
  CarInput last_input_;
  bool warned_no_body_ = false;
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::CarBehaviour> : engine::NamesIn<platform::kCarBehaviourNames> {};
