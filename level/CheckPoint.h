#pragma once
#include "engine/core/Component.h"

namespace game {

// A collectable marker on the route: the player's first entry plays the scene's "PickUp"
// sound and removes the marker. It changes no counter. Each activation makes it collectable
// again.
class CheckPoint : public engine::Behaviour<CheckPoint> {
 public:
  bool once = false;

  void on_enable() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
