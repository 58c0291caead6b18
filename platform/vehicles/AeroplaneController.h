#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Controls.h"
#include "platform/vehicles/VehicleWheels.h"

namespace platform {

// The aeroplane package's controller: a body moved by forces. Thrust pulls it along its nose
// towards a speed that follows the throttle; lift grows with the square of its forward speed
// and holds its weight from `takeoff_speed` on; the air turns its path towards its nose; pitch,
// roll and yaw follow the virtual axes at their rates, with full effect from take-off speed.
// On the ground it rolls on three raycast wheels (the nose wheel steers with the yaw axis).
// Its body starts kinematic (the plane waits on the ground until the game releases it);
// immobilise ends all input and every force of its own for good.
class AeroplaneController : public engine::Behaviour<AeroplaneController> {
 public:
  engine::Ref<engine::Rigidbody> body;        // empty: the body on this object
  engine::Ref<engine::Slider> throttle_slider;  // the panel's throttle bar; empty: `throttle`
  // The aeroplane panel: while it is hidden the plane gets no input (stick centred, throttle
  // off). Empty: always listens.
  engine::Ref<engine::GameObject> controls;

  std::string pitch_axis = "Vertical";  // positive lowers the nose
  std::string roll_axis = "Horizontal";  // positive rolls right
  std::string yaw_axis = "Mouse X";      // positive turns right
  std::string throttle_axis = "Throttle";  // added to the throttle setting

  // The body is made kinematic when the plane is first shown, to wait for the game's release.
  // Off: the body keeps what the scene gave it, for a plane that may be released before it is
  // first shown (the scene then authors the body kinematic itself).
  bool waits_on_ground = true;

  float throttle = 0.0f;     // 0..1, used without a throttle slider
  float max_speed = 60.0f;   // m/s at full throttle
  float acceleration = 8.0f;  // m/s² while below the throttle's speed
  float deceleration = 5.0f;  // m/s² while above it
  float takeoff_speed = 25.0f;  // m/s: lift equals the weight
  float pitch_rate = 45.0f;  // degrees per second at full deflection
  float roll_rate = 90.0f;
  float yaw_rate = 30.0f;
  float nose_wheel_angle = 30.0f;  // degrees the nose wheel turns at full yaw

  // Landing gear: mounts along the body object's own axes (nose first); empty puts them under
  // its box.
  std::vector<engine::Vector3> wheel_positions;
  TyreSettings tyres{0.4f, 0.5f, 0.35f, 30.0f, 4.0f, 1.5f, 0.1f};

  void immobilize();
  bool immobilized() const { return immobilized_; }

  // The body's velocity (zero without a body).
  engine::Vector3 velocity() const;
  // Along its nose at the last physics step, m/s.
  float speed() const { return speed_; }
  // Throttle in force, 0..1.
  float throttle_level() const;

  void on_cloned(const engine::CloneMap& map) override;
  void on_create() override;
  void on_physics_step() override;

 private:
  void fly(engine::Rigidbody& b, engine::WheelSet& gear);

  float speed_ = 0.0f;
  bool immobilized_ = false;
  bool warned_no_body_ = false;
  engine::Ref<engine::Rigidbody> charged_;  // the body set up to wait on the ground
};

}  // namespace platform
