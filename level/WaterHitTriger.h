#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// Water under an aeroplane level. The player's entry makes the follow camera on `camPlane`
// let go of its target; 3 s of game time later the level fails.
class WaterHitTriger : public engine::Behaviour<WaterHitTriger> {
 public:
  static constexpr double kDelaySeconds = 3.0;

  ObjectRef camPlane;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
