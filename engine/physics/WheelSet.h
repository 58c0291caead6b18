#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;

// One wheel of a wheel set: a ray from its mount straight down the body's own axes, of the
// suspension's rest length plus the radius. Where the ray meets the ground the spring and
// damper hold the body up and the tyre grips.
struct WheelSettings {
  Vector3 position{0.0f};      // the mount, metres from the object's origin along its own axes
  float radius = 0.35f;
  float suspension_rest = 0.3f;    // spring length at rest, metres
  float suspension_travel = 0.25f; // how far the spring may compress, metres
  float stiffness = 40.0f;         // spring force per metre of compression, per kilogram of body
  float compression_damping = 3.0f;
  float relaxation_damping = 4.0f;
  float max_suspension_force = 50000.0f;  // newtons
  // Grip: the largest push along the ground, as a multiple of the load on the wheel.
  float friction_slip = 1.5f;
  // How much of the sideways grip rolls the body over (0: none, 1: all of it).
  float roll_influence = 0.1f;
  friend bool operator==(const WheelSettings&, const WheelSettings&) = default;
};

// What a wheel found in the last physics step.
struct WheelState {
  bool grounded = false;
  Vector3 contact_point{0.0f};
  Vector3 contact_normal{0.0f, 1.0f, 0.0f};
  float suspension_length = 0.0f;  // current spring length, metres
  float rotation = 0.0f;           // how far it has rolled, radians
  float grip = 1.0f;               // 1 while it grips, less while it skids
  Collider* ground = nullptr;      // what it stands on (valid until the next step)
};

// Wheels of a vehicle body, on the object of its Rigidbody: raycast wheels with suspension,
// tyre grip, engine force, brakes and steering. Commands take effect at the next physics step
// and hold until changed; states are read after it. While the body is kinematic the wheels
// push nothing (they still find the ground).
class WheelSet : public Behaviour<WheelSet> {
 public:
  std::vector<WheelSettings> wheels;

  // Newtons pushing the wheel forward (negative: backwards) along the ground.
  void set_drive(std::size_t wheel, float newtons);
  // Newtons holding the wheel against rolling; used while it has no drive.
  void set_brake(std::size_t wheel, float newtons);
  // Degrees the wheel is turned about the body's up axis, positive to the right.
  void set_steer(std::size_t wheel, float degrees);

  float drive(std::size_t wheel) const;
  float brake(std::size_t wheel) const;
  float steer(std::size_t wheel) const;
  const WheelState& state(std::size_t wheel) const;
  std::size_t grounded_count() const;

  void on_enable() override;
  void on_disable() override;

 private:
  friend class Physics;
  struct Command {
    float drive = 0.0f, brake = 0.0f, steer = 0.0f;
  };
  Command* command(std::size_t wheel);
  std::vector<Command> commands_;
  std::vector<WheelState> states_;
  std::uint64_t physics_id_ = 0;
  std::uint32_t physics_slot_ = 0;
};

}  // namespace engine
