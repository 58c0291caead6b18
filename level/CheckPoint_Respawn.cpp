/*
 * Takes a vehicle out of play and later puts it back at a respawn point. The trigger records the
 * vehicle that revive needs, and Respawn_Pos, set at start or through assignRespawnPoint, tells
 * where it goes. Body state, object state and music are changed on entry and reversed by revive,
 * the body last.
 */
#include "level/CheckPoint_Respawn.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"
#include "frontend/SoundManager_Script.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"

namespace game {

engine::Published<CheckPoint_Respawn> CheckPoint_Respawn::gcp;

namespace {
const engine::Registration<CheckPoint_Respawn> registration("CheckPoint_Respawn", [](auto& t) {
  t.field("Respawn_Pos", &CheckPoint_Respawn::Respawn_Pos)
      .field("vehicle", &CheckPoint_Respawn::vehicle)
      .op("assignRespawnPoint", &CheckPoint_Respawn::assignRespawnPoint)
      .op("revive", &CheckPoint_Respawn::revive)
      .op("SkipReward", &CheckPoint_Respawn::SkipReward);
});
}  // namespace

void CheckPoint_Respawn::assignRespawnPoint(engine::GameObject* point) { Respawn_Pos = point; }

void CheckPoint_Respawn::SkipReward() {}

void CheckPoint_Respawn::on_start() {
  gcp = this;
  if (engine::GameObject* start = world().find_with_tag("StartPoint"))
    Respawn_Pos = start;
  else
    warn_once(*this, "No object tagged 'StartPoint': out-of-play volumes revive at the last respawn point only");
}

void CheckPoint_Respawn::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  engine::GameObject& entered = other.game_object();
  // One vehicle is remembered at a time, so a later entry replaces an earlier one.
  vehicle = &entered;
  set_kinematic(*this, &entered, true);
  with_sound_manager([](SoundManager_Script& s) {
    s.buttonClickSound();
    s.gp_Sound_Stop();
  });
  entered.set_active(false);
}

void CheckPoint_Respawn::revive() {
  // The reference is not cleared after a revival, so a second call places the same vehicle again.
  engine::GameObject* v = vehicle.get();
  if (!v) {
    world().log().warning("revive on '" + game_object().name() + "': no vehicle is out of play", log_context());
    return;
  }
  v->set_active(true);
  engine::GameObject* point = Respawn_Pos.get();
  auto& log = world().log();
  log.info(game_object().name(), log_context());
  log.info(v->name(), log_context());
  log.info(point ? point->name() : std::string("(no respawn point)"), log_context());
  // Without a respawn point the vehicle reappears where it was taken out, and the release below
  // still happens.
  if (point) {
    // The point's pose relative to its own parent, taken as a world pose: where the level
    // scenes expect their vehicles back.
    v->transform().set_position(point->transform().local_position());
    v->transform().set_rotation(point->transform().local_rotation());
  }
  with_sound_manager([](SoundManager_Script& s) {
    s.buttonClickSound();
    s.gp_Sound_Resume();
  });
  // The vehicle or this volume may be destroyed during the delay, so both are held as references
  // and tested when the call runs.
  const engine::Ref<engine::GameObject> revived(v);
  const engine::Ref<const CheckPoint_Respawn> self(this);
  // The body stays kinematic until this call, so it is held at its new pose for the first 0.1 s.
  world().after_game(
      kReleaseSeconds,
      [revived, self] {
        if (self && revived) set_kinematic(*self, revived.get(), false);
      },
      this);
}

}  // namespace game
