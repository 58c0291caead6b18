#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// Opens the drop zone: once the box counts as picked, anything entering enables the box
// collider of `parking`.
class ForkLifterParkingTriger : public engine::Behaviour<ForkLifterParkingTriger> {
 public:
  ObjectRef parking;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
