#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicles/GroundDrive.h"
#include "platform/vehicles/InputSource.h"
#include "platform/vehicles/VehicleWheels.h"

namespace platform {

// The motorbike package's controller: a body on two raycast wheels (front steers, rear
// drives) with a bike's handling, kept upright by a torque that holds its roll level, on the
// ground and in the air, and a lean into turns that a renderer shows. A body left with its
// centre of mass at its origin gets it lowered to the wheels' axles. The car presets do not
// apply to it.
class MotorbikeController : public engine::Behaviour<MotorbikeController> {
 public:
  engine::Ref<engine::Rigidbody> body;  // empty: the body on this object, if any
  // The bike panel: input reaches the bike only while it is shown. Empty: always listens.
  engine::Ref<engine::GameObject> controls;

  float top_speed = 40.0f;  // m/s
  float acceleration = 8.0f;
  float brake_deceleration = 14.0f;
  float reverse_speed = 3.0f;
  float coast_deceleration = 2.0f;
  float turn_rate = 75.0f;
  float full_turn_speed = 8.0f;
  float max_lean = 35.0f;  // degrees at full lock and speed
  bool can_control = true;

  // Wheels: mounts along the body object's own axes, front first; empty puts them under the
  // ends of the body's box.
  std::vector<engine::Vector3> wheel_positions;
  TyreSettings tyres;

  DriveHandling handling() const;
  // Upright where it stands, standing still.
  void reset_vehicle();

  // Along its heading at the last physics step, m/s.
  float speed() const { return drive_.speed; }
  // Lean to the right in degrees (negative leans left).
  float lean() const { return lean_; }

  bool listening() const;

  void on_cloned(const engine::CloneMap& map) override {
    body = map.remap(body);
    controls = map.remap(controls);
    balanced_ = map.remap(balanced_);
  }
  void on_create() override;
  void on_physics_step() override;

 private:
  GroundDrive drive_;
  float lean_ = 0.0f;
  bool warned_no_body_ = false;
  engine::Ref<engine::Rigidbody> balanced_;  // the body whose centre of mass it has set
};

}  // namespace platform
