#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A boom barrier: each arrival of the player plays the animator state "BarrierUp" and logs
// "crossing". Nothing lowers it again.
class BarrierControl : public engine::Behaviour<BarrierControl> {
 public:
  engine::Ref<engine::Animator> anim;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
