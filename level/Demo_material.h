#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Swaps one ramp for the other when the player passes: `Ramp1` off, `Ramp2` on.
class Demo_material : public engine::Behaviour<Demo_material> {
 public:
  engine::Ref<engine::GameObject> Ramp1;
  engine::Ref<engine::GameObject> Ramp2;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
