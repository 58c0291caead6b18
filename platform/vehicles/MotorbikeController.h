#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicles/GroundDrive.h"
#include "platform/vehicles/InputSource.h"

namespace platform {

// The motorbike package's controller: the ground model with a bike's handling (quicker, tighter,
// turning only once it rolls) and a lean into turns that a renderer shows. The car presets do
// not apply to it.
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

  DriveHandling handling() const;
  // Upright where it stands, standing still.
  void reset_vehicle();

  float speed() const { return drive_.speed; }
  // Lean to the right in degrees (negative leans left).
  float lean() const { return lean_; }

  bool listening() const;

  void on_cloned(const engine::CloneMap& map) override {
    body = map.remap(body);
    controls = map.remap(controls);
  }
  void on_create() override;
  void on_physics_step() override;

 private:
  GroundDrive drive_;
  float lean_ = 0.0f;
};

}  // namespace platform
