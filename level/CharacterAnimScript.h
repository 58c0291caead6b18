#pragma once
#include "engine/core/Component.h"

namespace game {

// A pedestrian (its own object tagged "Passenger", with an animation player). Any body that
// enters plays "death" and the death cue; 2.5 s of game time later the level fails and the
// pedestrian is removed, which drops the fail calls of later entries still waiting.
class CharacterAnimScript : public engine::Behaviour<CharacterAnimScript> {
 public:
  static constexpr double kDelaySeconds = 2.5;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
