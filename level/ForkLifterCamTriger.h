#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Shows the small forklift camera `miniCam` while the player is at the work place.
class ForkLifterCamTriger : public engine::Behaviour<ForkLifterCamTriger> {
 public:
  engine::Ref<engine::GameObject> miniCam;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace game
