/*
 * Steers a vehicle along a list of waypoints, one set of controls per call of step. Each call
 * first drops the waypoints within reach, then updates the progress clock, and then either backs
 * off, gives up or hands the current target to ground or flight. Walkers share the ground code,
 * which fills the walk axis beside the pedals. Times are the caller's game time, so `now` must not
 * run backwards.
 */
#include "app/autoplay/RoutePilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::autoplay {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

float flat_distance(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

float bearing_error(const engine::Vector3& forward, const engine::Vector3& to) {
  const float heading = std::atan2(forward.x, forward.z);
  const float wanted = std::atan2(to.x, to.z);
  // The difference is wrapped to the short way round: from heading -170 to bearing 170 it is 340,
  // which becomes -20, a small left turn.
  float e = (wanted - heading) * kDegrees;
  while (e > 180.0f) e -= 360.0f;
  while (e < -180.0f) e += 360.0f;
  return e;
}

RoutePilot::RoutePilot(PilotKind kind, std::vector<engine::Vector3> points) : kind_(kind), points_(std::move(points)) {}

PilotControls RoutePilot::step(const Pose& pose, double now) {
  if (done() || gave_up_) return {};
  // The clock starts at the first step, so game time before it does not count as being stuck.
  if (progress_at_ < 0) progress_at_ = now;
  // Waypoints passed (or skipped past: the next one is nearer) are left behind.
  while (next_ < points_.size()) {
    const float d = kind_ == PilotKind::Flight ? engine::distance(points_[next_], pose.position)
                                               : flat_distance(points_[next_], pose.position);
    const bool last = next_ + 1 == points_.size();
    // An aeroplane passes intermediate points within 12 m, measured in three dimensions, but must
    // come within 4 m of the last.
    const float reach = kind_ == PilotKind::Flight && !last ? 3 * kReach : kReach;
    if (d > reach) break;
    ++next_;
    best_distance_ = 1e30f;
    progress_at_ = now;
  }
  if (done()) return {};
  const engine::Vector3& target = points_[next_];
  const float d = flat_distance(target, pose.position);
  // Only a gain of more than half a metre on the best distance counts, so jitter against an
  // obstacle does not reset the clock.
  if (d < best_distance_ - 0.5f) {
    best_distance_ = d;
    progress_at_ = now;
  }
  if (now < backing_until_) {
    // Backing off an obstacle: reverse with the wheels turned away from the target.
    PilotControls c;
    c.brake = 1;
    c.steer = bearing_error(pose.forward, target - pose.position) > 0 ? -1.0f : 1.0f;
    c.walk = -1;
    return c;
  }
  if (now - progress_at_ > kStuckSeconds) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "stuck near (%.1f, %.1f) on the way to waypoint %zu of %zu",
                  static_cast<double>(pose.position.x), static_cast<double>(pose.position.z), next_ + 1,
                  points_.size());
    where_ = buf;
    // Tries add up over the whole route, as passing a waypoint does not reset them; the third one
    // ends it.
    if (++tries_ >= kTries) {
      gave_up_ = true;
      return {};
    }
    backing_until_ = now + 2.0;
    // Set ahead by the two seconds of reversing, so the next ten seconds count from the end of it.
    progress_at_ = now + 2.0;
    best_distance_ = 1e30f;
  }
  const bool last = next_ + 1 == points_.size();
  return kind_ == PilotKind::Flight ? flight(pose, target, last) : ground(pose, target, last);
}

PilotControls RoutePilot::ground(const Pose& pose, const engine::Vector3& target, bool last) {
  PilotControls c;
  const float err = bearing_error(pose.forward, target - pose.position);
  c.steer = std::clamp(err / 30.0f, -1.0f, 1.0f);
  const float d = flat_distance(target, pose.position);
  // Slow for a sharp turn and for the last point, where the goal wants the vehicle at rest.
  float wanted = std::abs(err) > 60.0f ? 5.0f : std::abs(err) > 25.0f ? 9.0f : 20.0f;
  // 10 m from the end allows 6 m/s; the floor of 2 m/s keeps the vehicle moving until it is within
  // reach.
  if (last) wanted = std::min(wanted, std::max(2.0f, d * 0.6f));
  if (pose.speed < wanted) {
    // Full throttle more than 2 m/s below the wanted speed, half just below it, and coasting up to
    // 2 m/s above, which avoids flicking between pedals.
    c.throttle = pose.speed < wanted - 2.0f ? 1.0f : 0.5f;
  } else if (pose.speed > wanted + 2.0f) {
    c.brake = 1;
  }
  c.walk = std::abs(err) > 70.0f ? 0.2f : 1.0f;
  return c;
}

PilotControls RoutePilot::flight(const Pose& pose, const engine::Vector3& target, bool last) {
  PilotControls c;
  const engine::Vector3 to = target - pose.position;
  const float err = bearing_error(pose.forward, to);
  c.roll = std::clamp(err / 45.0f, -1.0f, 1.0f);
  c.yaw = std::clamp(err / 20.0f, -1.0f, 1.0f);
  c.steer = c.yaw;  // the nose wheel on the ground
  // The height wanted over the distance left gives the climb; positive pitch lowers the nose.
  const float flat = std::max(1.0f, flat_distance(target, pose.position));
  const float climb = std::atan2(to.y, flat) * kDegrees;
  const float nose = std::asin(std::clamp(pose.forward.y, -1.0f, 1.0f)) * kDegrees;
  // With a level nose and a target 50 m up and 200 m away, the climb is about 14 degrees and pitch
  // about -0.94, nose up.
  c.pitch = std::clamp((nose - climb) / 15.0f, -1.0f, 1.0f);
  // On the last leg the throttle stays at 0.6 down to 120 m and then falls with distance, to 0.3
  // at 60 m.
  c.air_throttle = last ? std::clamp(flat / 200.0f, 0.0f, 0.6f) : 1.0f;
  if (last && pose.position.y - target.y < 2.0f) c.brake = 1;  // rolling out on the runway
  return c;
}

}  // namespace app::autoplay
