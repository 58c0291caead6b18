#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "level/Total_Rings_Count.h"

namespace game {

// A ring of a ring chain. The player's first entry counts it on the chain, hides the sprite on
// its first child and deactivates the ring.
class Opponent_Ring_Counter : public engine::Behaviour<Opponent_Ring_Counter> {
 public:
  bool once = false;
  engine::Ref<Total_Rings_Count> total_Rings_Count;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
