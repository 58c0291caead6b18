#pragma once
#include "engine/core/Component.h"

namespace game {

// On a stunt vehicle. Entering a collider tagged "Levelcomplete" hides the car controls and,
// through a zero-delay deferred call, runs the stunt completion; entering one tagged "water"
// logs "WATER >>>>>>>>>>", hides the car controls and fails the level at once.
class FinishPointHandler : public engine::Behaviour<FinishPointHandler> {
 public:
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
