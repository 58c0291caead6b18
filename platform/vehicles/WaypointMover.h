#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/registry/EnumNames.h"

namespace platform {

enum class PathLoop { Once, Loop };
inline constexpr std::array<std::string_view, 2> kPathLoopNames = {"Once", "Loop"};

// Carries its object along a path of world points at a steady speed in game time (so pauses
// of the game and slow motion act on it), facing where it goes. Loop runs on from the last
// point back to the first; once stops at the last point.
class WaypointMover : public engine::Behaviour<WaypointMover> {
 public:
  std::vector<engine::Vector3> points;
  float speed = 10.0f;  // m/s
  PathLoop loop = PathLoop::Loop;
  bool face_direction = true;
  bool start_on_enable = false;

  enum class State { Idle, Moving, Paused, Finished };

  // From the start of the path, moving.
  void start_move();
  // Stands still; after `seconds` of game time it moves on by itself, with 0 it stands until
  // resumed or started again. Only a moving (or already paused) mover pauses.
  void pause(float seconds = 0.0f);
  void resume();
  // Back at the start of the path, standing.
  void reset();

  State state() const { return state_; }
  bool moving() const { return state_ == State::Moving; }
  // The point being driven to.
  std::size_t next_point() const { return next_; }

  void on_enable() override;
  void on_update() override;

 private:
  void place_at_start();
  void face(const engine::Vector3& dir);

  State state_ = State::Idle;
  std::size_t next_ = 0;
  float pause_left_ = 0.0f;
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::PathLoop> : engine::NamesIn<platform::kPathLoopNames> {};
