#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// The box's pick-up place: the player's entry freezes the forklift's body and swaps the
// standing box (`DummyBox`) for the one on the fork (`Box`).
class ForklifterTrigger : public engine::Behaviour<ForklifterTrigger> {
 public:
  ObjectRef ForkLifter;
  ObjectRef Box;
  ObjectRef DummyBox;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
