#pragma once
// Follows a route with a vehicle's own controls, as a player would: the ground pilot steers
// towards the next waypoint with throttle and steering and slows for sharp turns and the last
// point; the flight pilot works the aeroplane's throttle and stick (pitch towards the next
// point's height, roll and yaw towards its bearing) and closes the throttle over the last
// points to land; a walker (the robot, the player on foot) walks and turns. A pilot that makes
// no progress for 10 game seconds backs off and tries again, and gives up after three tries,
// saying where.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace app::autoplay {

enum class PilotKind { Ground, Flight, Walker };

struct Pose {
  engine::Vector3 position{0.0f};
  engine::Vector3 forward{0.0f, 0.0f, 1.0f};
  float speed = 0;  // m/s along its heading
};

// The controls for one frame: car pedals and steering, or the axes.
struct PilotControls {
  float throttle = 0, brake = 0, steer = 0;
  bool handbrake = false;
  float pitch = 0, roll = 0, yaw = 0, air_throttle = 0;  // flight: "Vertical", "Horizontal", "Mouse X", "Throttle"
  float walk = 0;                                        // walker: "Vertical" (turning on "Horizontal" = steer)
};

class RoutePilot {
 public:
  static constexpr float kReach = 4.0f;          // metres: a waypoint is passed within this
  static constexpr double kStuckSeconds = 10.0;  // game seconds without progress
  static constexpr int kTries = 3;

  RoutePilot(PilotKind kind, std::vector<engine::Vector3> points);

  // The controls for this frame at game time `now`.
  PilotControls step(const Pose& pose, double now);

  bool done() const { return next_ >= points_.size(); }
  bool stuck() const { return gave_up_; }
  // "stuck near (x, z) on the way to waypoint i of n"
  std::string where() const { return where_; }
  std::size_t next() const { return next_; }

 private:
  PilotControls ground(const Pose& pose, const engine::Vector3& target, bool last);
  PilotControls flight(const Pose& pose, const engine::Vector3& target, bool last);

  PilotKind kind_;
  std::vector<engine::Vector3> points_;
  std::size_t next_ = 0;
  float best_distance_ = 1e30f;
  double progress_at_ = -1;
  double backing_until_ = -1;
  int tries_ = 0;
  bool gave_up_ = false;
  std::string where_;
};

// The signed angle (degrees, positive to the right) from `forward` to `to`, in the ground plane.
float bearing_error(const engine::Vector3& forward, const engine::Vector3& to);

}  // namespace app::autoplay
