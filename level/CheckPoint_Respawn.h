#pragma once
#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "gameplay/SceneRefs.h"

namespace game {

// An out-of-play volume. The player's vehicle that enters is frozen (its body kinematic), the
// gameplay music stops and the vehicle object is deactivated; it stays out of play until
// `revive()`, which the level's revive control calls.
//
// revive(), in order: the vehicle is reactivated; three log lines name this volume, the
// vehicle and the respawn point; the vehicle is put at the respawn point's *local* position
// and rotation, used as its world pose; the click cue plays and the music resumes; 0.1 s of
// game time later its body is released and it drops in place. `Respawn_Pos` starts at the
// object tagged "StartPoint" and follows the respawn points the player enters.
class CheckPoint_Respawn : public engine::Behaviour<CheckPoint_Respawn> {
 public:
  static constexpr double kReleaseSeconds = 0.1;

  // The volume that started last; null once it is destroyed and in every new world.
  static engine::Published<CheckPoint_Respawn> gcp;

  ObjectRef Respawn_Pos;
  ObjectRef vehicle;

  void assignRespawnPoint(engine::GameObject* point);
  // Before any vehicle was taken out of play it logs and does nothing.
  void revive();
  // The skip control's target: the vehicle stays out of play.
  void SkipReward();

  void on_start() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
