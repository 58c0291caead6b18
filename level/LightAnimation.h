#pragma once
#include "engine/core/Component.h"

namespace game {

// A UI light that fills: each time its object becomes active its image fills from where it is
// to full over 1 s. Looping (`once` false) it restarts without end in real time, so it runs on
// while the game is paused; played `once` it runs in game time. Deactivated, every tween on the
// image stops.
class LightAnimation : public engine::Behaviour<LightAnimation> {
 public:
  static constexpr double kFillSeconds = 1.0;

  bool once = false;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace game
