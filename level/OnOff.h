#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Blinks the mesh of its own object while active: shown, 0.05 s of game time later hidden,
// 0.05 s later shown again, without end.
class OnOff : public engine::Behaviour<OnOff> {
 public:
  static constexpr double kHalfPeriod = 0.05;

  void on_enable() override;

 private:
  engine::Routine blink();
};

}  // namespace game
