#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/SceneRefs.h"
#include "platform/vehicles/WaypointMover.h"

namespace game {

// A traffic vehicle on its path. Every physics step the first four `wheels` turn 25° about
// their own x axis, paused or not. Rammed by a body tagged "Player", its mover pauses; 3 s of
// game time after each such collision the mover goes back to the start of its path and moves
// again.
class TrafficAI : public engine::Behaviour<TrafficAI> {
 public:
  static constexpr std::size_t kSpunWheels = 4;
  static constexpr float kWheelDegrees = 25.0f;
  static constexpr double kRestartSeconds = 3.0;

  ObjectList wheels;
  engine::Ref<platform::WaypointMover> splineMove;  // its own, looked up at each activation

  void on_enable() override;
  void on_physics_step() override;
  void on_collision_enter(const engine::Collision& collision) override;
};

}  // namespace game
