#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A ring hint with slow motion: when the player enters, `ringCollectHelp` shows and the time
// scale drops to 0.2; 1 s of game time later (5 s of real time at that scale, longer or shorter
// when something else writes the scale meanwhile) the scale goes back to 1 and the hint hides.
class RingColectingHelp : public engine::Behaviour<RingColectingHelp> {
 public:
  static constexpr float kSlowScale = 0.2f;
  static constexpr double kGameSeconds = 1.0;

  engine::Ref<engine::GameObject> ringCollectHelp;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
