#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/vehicles/WaypointMover.h"

namespace game {

// A traffic vehicle that waits for the player: in every physics step with the player inside
// its trigger its mover pauses ("pause"); the player leaving resumes it at once ("resume").
class TrafficControlScript : public engine::Behaviour<TrafficControlScript> {
 public:
  engine::Ref<platform::WaypointMover> sp;  // its own, looked up when it starts

  void on_start() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace game
