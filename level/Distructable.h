#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// A prop that falls apart: its direct children are the pieces, each with a body held still
// (kinematic). Whatever enters the prop's trigger, player or traffic, frees every piece to fall
// and scatter. The list of pieces is taken again each time the prop becomes active.
class Distructable : public engine::Behaviour<Distructable> {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> parts;

  void on_enable() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
