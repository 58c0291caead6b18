#pragma once
#include "engine/physics/Collider.h"
#include "gameplay/Singleton.h"

namespace game {

// The meeting point of a shoot level: the player leaves the vehicle here and goes on foot.
class ShootModeParkingHandler : public engine::Behaviour<ShootModeParkingHandler> {
 public:
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
