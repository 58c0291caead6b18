#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// A slow-motion shot from a side camera when the player enters, timed in real time so that it
// runs the same at any scale: `Side_camera` on and time scale 0.2, 2 s later 0.5, 1 s later 1
// and the camera off. The last write of 1 lands even when the game was paused or the level
// ended meanwhile: the scale is one global value and whoever writes last wins.
class slowmo_effect : public engine::Behaviour<slowmo_effect> {
 public:
  engine::Ref<engine::GameObject> Side_camera;

  void on_trigger_enter(engine::Collider& other) override;

 private:
  engine::Routine shot();
};

}  // namespace game
