/*
 * Feeds a vehicle's controls so that it follows a route, and decides when the drive is over.
 * drive_route puts a RouteDriver in place as the world's input source and steps the world; each
 * poll of the driver picks the waypoint to make for and fills the input frame from the vehicle's
 * position and rotation. After each step the loop reads the driver's state, the goal and the
 * vehicle's body to choose an outcome. The earlier input source goes back in once the loop has
 * ended, whatever the outcome.
 */
#include "app/session/RouteDrive.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/text/ExactText.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/InputSource.h"

namespace app {

namespace {

using engine::Vector3;

constexpr float kWaypointRadius = 4.0f;
// An aeroplane turns too wide to pass within the ground radius, so its waypoints count from
// farther off.
constexpr float kFlightWaypointRadius = 25.0f;
constexpr float kEndRadius = 2.0f;
constexpr float kCruiseSpeed = 12.0f;   // m/s on the ground
// The wanted speed is sqrt(2 * a * d) + 0.5, with d one metre less than the way left. At 11 m that
// is sqrt(50) + 0.5, about 7.6 m/s; the cruise speed caps it from about 27.5 m on.
constexpr float kStopDeceleration = 2.5f;  // m/s² planned for the stop at the end
constexpr float kProgressStep = 0.5f;   // metres that count as progress
constexpr double kGiveUpGameSeconds = 600.0;

// Height is left out, so a waypoint above or below the vehicle is reached by ground distance
// alone: (0, 5, 0) to (3, 0, 4) gives 5.
float flat_distance(Vector3 a, Vector3 b) {
  a.y = 0.0f;
  b.y = 0.0f;
  return glm::length(b - a);
}

// Gives the controls for one vehicle along the route; `next` is the waypoint being made for.
class RouteDriver final : public platform::InputSource {
 public:
  // The route is kept by reference and must outlive the driver. Whether the vehicle flies is
  // settled here once.
  RouteDriver(const content::Route& route, engine::GameObject& vehicle) : route_(route), vehicle_(&vehicle) {
    plane_ = vehicle.get<platform::AeroplaneController>() != nullptr;
  }

  std::size_t next() const { return next_; }
  bool at_end() const { return at_end_; }
  // Metres left along the route from where the vehicle stands.
  float remaining() const {
    const engine::GameObject* v = vehicle_.get();
    if (!v || next_ >= route_.points.size()) return 0.0f;
    // The leg to the next waypoint comes first, then the legs between the later ones: 3 m before a
    // waypoint with two 10 m legs after it gives 23.
    float left = flat_distance(v->transform().position(), route_.points[next_]);
    for (std::size_t i = next_ + 1; i < route_.points.size(); ++i)
      left += flat_distance(route_.points[i - 1], route_.points[i]);
    return left;
  }

  void poll(engine::World&, platform::InputFrame& out) override {
    // Cleared first, so a vehicle that has gone or an empty route leaves every control at its
    // default.
    out = {};
    engine::GameObject* v = vehicle_.get();
    if (!v || route_.points.empty()) return;
    const engine::Transform& t = v->transform();
    const Vector3 here = t.position();
    // One poll may pass several close waypoints, but the index stops at the last, so it stays
    // valid for points.
    const float radius = plane_ ? kFlightWaypointRadius : kWaypointRadius;
    while (next_ + 1 < route_.points.size() && flat_distance(here, route_.points[next_]) <= radius) ++next_;
    const Vector3 target = route_.points[next_];
    // Must follow the advance above, since remaining() measures from next_.
    const float to_end = remaining();
    at_end_ = next_ + 1 == route_.points.size() && flat_distance(here, target) <= kEndRadius;
    Vector3 to = target - here;
    to.y = 0.0f;
    // In the vehicle's own frame x is to the right and z ahead, so the error is 0 straight ahead,
    // positive to the right and 45 degrees for a local (1, 0, 1).
    const Vector3 local = glm::inverse(t.rotation()) * to;
    const float heading_error = std::atan2(local.x, local.z) * engine::kRad2Deg;
    if (plane_) {
      fly(t, target, heading_error, out);
      return;
    }
    // Full lock from 30 degrees off; 15 degrees gives half.
    const float steer = std::clamp(heading_error / 30.0f, -1.0f, 1.0f);
    // Slow enough to stop at the end of the route.
    const float wanted = std::min(kCruiseSpeed, std::sqrt(2.0f * kStopDeceleration * std::max(to_end - 1.0f, 0.0f)) + 0.5f);
    float speed = 0.0f;
    if (const auto* body = v->get<engine::Rigidbody>()) speed = glm::length(body->velocity);
    // Between the wanted speed and 1 m/s above it neither pedal is pressed, so they do not
    // alternate. With 8 wanted: throttle below 8, coasting up to 9, brake beyond. A target more
    // than 100 degrees off gets a gentle throttle for the turn.
    float throttle = 0.0f, brake = 0.0f;
    if (at_end_)
      brake = 1.0f;
    else if (speed < wanted)
      throttle = std::fabs(heading_error) > 100.0f ? 0.4f : 1.0f;
    else if (speed > wanted + 1.0f)
      brake = 0.6f;
    out.car.throttle = throttle;
    out.car.brake = brake;
    out.car.steer = steer;
    // The axis stays at 1 while the vehicle coasts and drops to 0 as soon as it brakes.
    out.set_axis("Vertical", at_end_ ? 0.0f : (throttle > 0.0f || speed > 0.1f ? 1.0f : 0.0f) * (brake > 0.0f ? 0.0f : 1.0f));
    out.set_axis("Horizontal", steer);
  }

 private:
  // Stick, rudder and throttle towards the waypoint's height and heading, wings level.
  void fly(const engine::Transform& t, const Vector3& target, float heading_error, platform::InputFrame& out) {
    const Vector3 forward = t.forward();
    const Vector3 right = t.right();
    // The clamp keeps a component rounded just past 1 from turning asin into NaN.
    const float pitch_up = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * engine::kRad2Deg;
    const float roll_right = -std::asin(std::clamp(right.y, -1.0f, 1.0f)) * engine::kRad2Deg;
    const float climb = target.y - t.position().y;
    // Half a degree per metre of height: 10 m to climb asks for 5 degrees, 24 m or more for 12,
    // and a descent is held to 8.
    const float wanted_pitch = std::clamp(climb * 0.5f, -8.0f, 12.0f);
    // Positive lowers the nose.
    const float stick = std::clamp((pitch_up - wanted_pitch) / 10.0f, -1.0f, 1.0f);
    const bool last = next_ + 1 == route_.points.size();
    // Power is cut one waypoint early when that waypoint lies below a height of 5; the brake waits
    // for the last one.
    const bool landing = last || (next_ + 2 == route_.points.size() && target.y < 5.0f);
    out.set_axis("Vertical", stick);
    out.set_axis("Horizontal", std::clamp(-roll_right / 20.0f, -1.0f, 1.0f));
    out.set_axis("Mouse X", std::clamp(heading_error / 20.0f, -1.0f, 1.0f));
    out.set_axis("Throttle", landing ? 0.0f : 1.0f);
    out.car.throttle = landing ? 0.0f : 1.0f;
    out.car.brake = last ? 1.0f : 0.0f;
  }

  const content::Route& route_;
  engine::Ref<engine::GameObject> vehicle_;
  bool plane_ = false;
  std::size_t next_ = 0;
  bool at_end_ = false;
};

std::string where(const Vector3& p) {
  return engine::text::of(std::round(p.x * 10.0f) / 10.0f) + " " + engine::text::of(std::round(p.y * 10.0f) / 10.0f) + " " +
         engine::text::of(std::round(p.z * 10.0f) / 10.0f);
}

}  // namespace

DriveOutcome drive_route(engine::World& world, const content::Route& route, engine::GameObject& vehicle,
                         const std::string& goal_name, const std::function<void()>& each_frame) {
  platform::DriverInput& input = platform::DriverInput::of(world);
  // Holding the shared pointer keeps the earlier source alive while the driver stands in for it.
  const std::shared_ptr<platform::InputSource> before = input.source();
  auto driver = std::make_shared<RouteDriver>(route, vehicle);
  input.set_source(driver);
  engine::Ref<engine::GameObject> v(&vehicle);
  const double start = world.time().game_time();
  double last_progress = start;
  float best = driver->remaining();
  const auto* start_body = vehicle.get<engine::Rigidbody>();
  // Only a body that was free at the start can count as held later; one already kinematic tells
  // nothing.
  const bool started_free = start_body && !start_body->is_kinematic;
  DriveOutcome outcome;
  // A goal that opens on the way (a spot the rings show) counts once it has been shown.
  bool goal_seen = route.goal && route.goal->active_in_hierarchy();
  for (;;) {
    // A world that quit steps no more: its game time would never reach a limit.
    if (world.stopped()) {
      outcome = {false, "the game quit on the way to '" + goal_name + "'"};
      break;
    }
    world.step();
    if (each_frame) each_frame();
    const double now = world.time().game_time();
    // The goal is looked at before the vehicle, so a goal that reacts and takes the vehicle away
    // in the same frame reports as reached. A null goal counts as reached too.
    const engine::GameObject* goal = route.goal.get();
    if (goal && goal->active_in_hierarchy()) goal_seen = true;
    if (!goal || (goal_seen && !goal->active_in_hierarchy())) {
      outcome = {true, "reached '" + goal_name + "'"};
      break;
    }
    if (!v || !v->active_in_hierarchy()) {
      outcome = {true, "the vehicle was taken over on the way to '" + goal_name + "'"};
      break;
    }
    const auto* body = v->get<engine::Rigidbody>();
    if (started_free && body && body->is_kinematic) {
      outcome = {true, "held by '" + goal_name + "'"};
      break;
    }
    const bool still = !body || body->is_kinematic || glm::length(body->velocity) < 0.3f;
    if (driver->at_end() && still) {
      outcome = {true, "stopped at the end of the route to '" + goal_name + "'"};
      break;
    }
    const float left = driver->remaining();
    // Progress is measured against the shortest way left so far, so rocking back and forth does
    // not restart the stuck timer. From a best of 100 m, 99.6 is not progress and 99.4 is.
    if (left < best - kProgressStep) {
      best = left;
      last_progress = now;
    } else if (now - last_progress >= kStuckGameSeconds) {
      outcome = {false, "stuck at " + where(v->transform().position()) + ", " + engine::text::of(std::round(left)) +
                            " m before '" + goal_name + "' (heading for waypoint " + engine::text::of(static_cast<int>(driver->next())) +
                            ")"};
      break;
    }
    // Ends a drive that keeps making progress, but too slowly for the stuck test to catch.
    if (now - start > kGiveUpGameSeconds) {
      outcome = {false, "the route to '" + goal_name + "' took longer than " + engine::text::of(kGiveUpGameSeconds) + " game seconds"};
      break;
    }
  }
  input.set_source(before);
  return outcome;
}

}  // namespace app
