#pragma once
#include "engine/core/Component.h"

namespace game {

// A box the player must not drop: each touch of the ground (a collider tagged "Tarren" or
// "Road") fails the level 3 s of game time later, every touch on its own delay.
class BoxFallTrigger : public engine::Behaviour<BoxFallTrigger> {
 public:
  static constexpr double kDelaySeconds = 3.0;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
