#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// A blast set off by the player: its first child (the effect) shows, its own trigger turns
// solid (so it fires once), the time scale is put back to 1, and 2.5 s of real time later the
// scale is written 1 again and the blast object removes itself.
class Blast_effect : public engine::Behaviour<Blast_effect> {
 public:
  static constexpr double kLifeSeconds = 2.5;

  void on_trigger_enter(engine::Collider& other) override;

 private:
  engine::Routine go_off();
};

}  // namespace game
