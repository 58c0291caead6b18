#pragma once
#include "engine/core/Component.h"

namespace game {

// On the box carried on the fork; inert until the box counts as picked. Then touching the drop
// zone (tagged "parking") completes the level; touching the ground ("Road", "Tarren") plays the
// box-drop cue and fails the level 2 s of game time later.
class BoxPickUpTriger : public engine::Behaviour<BoxPickUpTriger> {
 public:
  static constexpr double kFailSeconds = 2.0;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
