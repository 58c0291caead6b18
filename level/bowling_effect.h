#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Pins hit by the player: its own sound source plays and the time scale is put back to 1;
// 3 s of real time after the first hit the scale is written 1 again, the sound stops and the
// object removes itself, which ends the pending steps of any later hit too.
class bowling_effect : public engine::Behaviour<bowling_effect> {
 public:
  static constexpr double kLifeSeconds = 3.0;

  void on_trigger_enter(engine::Collider& other) override;

 private:
  engine::Routine hit();
};

}  // namespace game
