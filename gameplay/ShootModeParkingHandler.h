#pragma once
#include "engine/core/Component.h"

namespace game {

// The meeting point of a shoot level: a trigger volume on its object. The first collider
// tagged "Player" to enter it (the vehicle driven there) ends the drive: the running shoot
// controller takes the player out of the vehicle and on foot, and the meeting point hides
// itself, so nothing entering later counts.
class ShootModeParkingHandler : public engine::Behaviour<ShootModeParkingHandler> {
 public:
  void on_trigger_enter(engine::Collider& other) override;

 private:
  bool reached_ = false;  // two bodies entering in one physics step count once
};

}  // namespace game
