#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/SceneRefs.h"
#include "level/ForkLiftOperator.h"

namespace content {

// The gameplay HUD's shared buttons follow what the player drives, after every frame: the reset
// button while a ground vehicle or the robot is driven (not in flight, not on foot); the
// forklift switch only in a level with a forklift, while its car or lift panel is up. The lift
// panel's up and down buttons work the fork while a pointer holds them.
class HudControls : public engine::Behaviour<HudControls> {
 public:
  game::ObjectRef ResetButton;
  game::ObjectRef liftUp;
  game::ObjectRef liftDown;

  void on_cloned(const engine::CloneMap& map) override;
  void on_late_update() override;

 private:
  void work_the_fork(bool up, bool down);

  bool looked_for_fork_ = false;
  engine::Ref<game::ForkLiftOperator> fork_;
  bool up_held_ = false;
  bool down_held_ = false;
};

}  // namespace content
