/*
 * Moves an object along a list of points, spending a distance of speed times game time at each
 * update. start_move() and reset() both put it on the first point; the state then decides whether
 * on_update() travels, counts down a pause or does nothing.
 */
#include "platform/vehicles/WaypointMover.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/CameraPose.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using W = WaypointMover;
const engine::Registration<W> registration("WaypointMover", [](auto& t) {
  t.field("speed", &W::speed)
      .field("loop", &W::loop)
      .field("face_direction", &W::face_direction)
      .field("start_on_enable", &W::start_on_enable)
      .read_only("moving", &W::moving)
      .read_only("next_point", &W::next_point)
      .op("start_move", &W::start_move)
      .op("pause", &W::pause)
      .op("resume", &W::resume)
      .op("reset", &W::reset);
});
}  // namespace

void WaypointMover::place_at_start() {
  // The object stands on point 0, so the first goal is point 1; a path with fewer points has
  // nowhere to go.
  next_ = points.size() > 1 ? 1 : 0;
  if (points.empty()) return;
  transform().set_position(points[0]);
  if (points.size() > 1) face(points[1] - points[0]);
}

void WaypointMover::face(const engine::Vector3& dir) {
  if (face_direction && glm::length(dir) > 1e-5f) transform().set_rotation(look_rotation(dir));
}

void WaypointMover::start_move() {
  place_at_start();
  pause_left_ = 0.0f;
  state_ = points.size() > 1 ? State::Moving : State::Finished;
}

void WaypointMover::pause(float seconds) {
  if (state_ != State::Moving && state_ != State::Paused) return;
  state_ = State::Paused;
  // Zero, negative and non-finite times all become 0, which on_update() never counts down: the
  // pause then lasts until resume(), start_move() or reset().
  pause_left_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void WaypointMover::resume() {
  if (state_ == State::Paused) state_ = State::Moving;
  pause_left_ = 0.0f;
}

void WaypointMover::reset() {
  place_at_start();
  pause_left_ = 0.0f;
  state_ = State::Idle;
}

void WaypointMover::on_enable() {
  if (start_on_enable) start_move();
}

void WaypointMover::on_update() {
  const float dt = world().time().delta();
  if (state_ == State::Paused && pause_left_ > 0.0f) {
    pause_left_ -= dt;
    if (pause_left_ <= 0.0f) {
      pause_left_ = 0.0f;
      state_ = State::Moving;
    }
    return;
  }
  if (state_ != State::Moving || points.size() < 2 || next_ >= points.size()) return;

  // fmax also turns a NaN speed into 0, so the object stands still.
  float travel = std::fmax(0.0f, speed) * dt;
  engine::Transform& t = transform();
  engine::Vector3 pos = t.position();
  // Each point passed uses up part of the step; a full lap is the most one step can cover.
  for (std::size_t guard = 0; travel > 0.0f && guard <= points.size(); ++guard) {
    // With 5 m to travel and the goal 3 m away, the object lands on the goal and spends the other
    // 2 m on the next leg. If all points coincide, travel never shrinks and only the guard ends
    // the loop.
    const engine::Vector3 goal = points[next_];
    const engine::Vector3 to = goal - pos;
    const float left = glm::length(to);
    if (left > travel) {
      pos += to / left * travel;
      face(to);
      break;
    }
    pos = goal;
    travel -= left;
    if (next_ + 1 < points.size()) {
      ++next_;
    } else if (loop == PathLoop::Loop) {
      next_ = 0;
    } else {
      state_ = State::Finished;
      break;
    }
    face(points[next_] - pos);
  }
  t.set_position(pos);
}

}  // namespace platform
