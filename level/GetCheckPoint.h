#pragma once
#include "engine/core/Component.h"

namespace game {

// A respawn point. Each time the player enters it the sound source on its own object plays
// and every active out-of-play volume (`CheckPoint_Respawn`) is told to revive here. It stays
// in the scene.
class GetCheckPoint : public engine::Behaviour<GetCheckPoint> {
 public:
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
