#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// A checkpoint ring. Each pass by the player plays the ding cue, raises the gameplay
// controller's `checkPointCounter` and removes the ring. In level-mode level 5 and challenge
// level 3 only, the pass that makes the counter equal to the holder's `totalchecks` (never a
// later one) opens `parking`, the final spot: its box collider enabled, its first child shown.
class RingCollisionEnabler : public engine::Behaviour<RingCollisionEnabler> {
 public:
  static constexpr int kOpeningLevel = 5;
  static constexpr int kOpeningChallenge = 3;

  ObjectRef parking;

  void on_trigger_enter(engine::Collider& other) override;

 private:
  void open_parking();
};

}  // namespace game
