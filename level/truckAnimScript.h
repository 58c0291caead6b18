#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// The truck's ramp: the player's arrival shows `Ramp` and `SliderPlane`, and the trigger
// removes itself, so it fires once.
class truckAnimScript : public engine::Behaviour<truckAnimScript> {
 public:
  ObjectRef Ramp;
  ObjectRef SliderPlane;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
