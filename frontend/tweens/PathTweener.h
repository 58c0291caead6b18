#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Walks its object along `pathTransforms` in one sequence, in scaled time: for waypoint i it
// waits tweenDuration × i, moves to the waypoint's world position in `tweenDuration`, waits
// tweenDuration × i again and turns to the waypoint's world angles in `tweenDuration`. With
// `tweenDuration` 1 the moves start at 0, 3, 8, 15, … s and the turns at 1, 5, 11, … s.
// Waypoints are read when the object becomes active.
class PathTweener : public engine::Behaviour<PathTweener> {
 public:
  float tweenDuration = 1.0f;
  std::vector<engine::Ref<engine::GameObject>> pathTransforms;

  void on_enable() override;
};

}  // namespace game
