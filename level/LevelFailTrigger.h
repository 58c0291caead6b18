#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// A hazard, or a traffic vehicle (`traffic`) whose contact fails the level.
//
// Any entering collider, tagged or not, switches off the gameplay controller's car camera
// ("ERROR Handled" when it cannot be reached) and logs "collided". The player then also
// stops a traffic vehicle (its waypoint mover paused, the constant rotation of `wheel1` to
// `wheel4` disabled), vibrates the device and fails the level at once. When anything leaves a
// traffic vehicle's trigger, the vehicle and its wheels move again 4 s of real time later.
class LevelFailTrigger : public engine::Behaviour<LevelFailTrigger> {
 public:
  static constexpr double kResumeRealSeconds = 4.0;

  bool traffic = false;
  ObjectRef wheel1;
  ObjectRef wheel2;
  ObjectRef wheel3;
  ObjectRef wheel4;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  void set_moving(bool on);
};

}  // namespace game
