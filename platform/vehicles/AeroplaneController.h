#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Controls.h"

namespace platform {

// The aeroplane package's controller. Flies along its nose at a speed that follows the throttle;
// pitch, roll and yaw come from virtual axes. Its body starts kinematic (the plane waits on the
// ground until the game releases it); immobilise ends all input for good.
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
  float acceleration = 8.0f;
  float deceleration = 5.0f;
  float pitch_rate = 45.0f;  // degrees per second at full deflection
  float roll_rate = 90.0f;
  float yaw_rate = 30.0f;

  void immobilize();
  bool immobilized() const { return immobilized_; }

  // The body's velocity (the plane's own without a body).
  engine::Vector3 velocity() const;
  float speed() const { return speed_; }
  // Throttle in force, 0..1.
  float throttle_level() const;

  void on_cloned(const engine::CloneMap& map) override;
  void on_create() override;
  void on_physics_step() override;

 private:
  float speed_ = 0.0f;
  engine::Vector3 own_velocity_{0.0f};
  bool immobilized_ = false;
  engine::Ref<engine::Rigidbody> charged_;  // the body set up to wait on the ground
};

}  // namespace platform
