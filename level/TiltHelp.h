#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A trigger along the route. Shows the tilt hint (`tiltHelp`) for 3 s of game time each time the player
// enters; every entry starts its own 3 s, so the first of them to run out hides it.
class TiltHelp : public engine::Behaviour<TiltHelp> {
 public:
  static constexpr double kShowSeconds = 3.0;

  engine::Ref<engine::GameObject> tiltHelp;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
