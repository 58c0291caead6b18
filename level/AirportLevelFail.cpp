/*
 * Swaps a flying plane for its wreck, either when other code calls CrashPlaneActive through alf or
 * when something enters the propeller object. The start callback must have run first, because it
 * publishes the instance and fetches both planes from the controller.
 */
#include "level/AirportLevelFail.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelReports.h"

namespace game {

engine::Published<AirportLevelFail> AirportLevelFail::alf;

namespace {
const engine::Registration<AirportLevelFail> registration("AirportLevelFail", [](auto& t) {
  t.field("dummyPlane", &AirportLevelFail::dummyPlane)
      .field("realPlane", &AirportLevelFail::realPlane)
      .op("CrashPlaneActive", &AirportLevelFail::CrashPlaneActive);
});
}  // namespace

void AirportLevelFail::on_start() {
  alf = this;
  // Without a running controller, the planes already set in the fields are kept.
  if (Gameplay_Script_Handler* g = running_controller(*this)) {
    dummyPlane = g->dummyPlane;
    realPlane = g->realPlane;
  }
}

void AirportLevelFail::CrashPlaneActive() {
  // The cue comes before the check, so the blast is heard even when there is nothing to swap.
  with_sound_manager([](SoundManager_Script& s) { s.BladtSoundEffect(); });
  engine::GameObject* wreck = dummyPlane.get();
  engine::GameObject* plane = realPlane.get();
  if (!wreck || !plane) {
    // Names one missing plane; when both are missing it is dummyPlane.
    world().log().warning("Aeroplane crash on '" + game_object().name() + "': no " +
                              (wreck ? "realPlane" : "dummyPlane") + " to swap",
                          log_context());
    return;
  }
  wreck->transform().set_position(plane->transform().position() + engine::Vector3(0.0f, kWreckRise, 0.0f));
  wreck->transform().set_rotation(plane->transform().rotation());
  wreck->set_active(true);
  plane->set_active(false);
}

void AirportLevelFail::on_trigger_enter(engine::Collider&) {
  // The name tested is that of this object, not of whatever entered.
  if (game_object().name() != kPropellerName) return;
  world().log().info(game_object().name(), log_context());
  CrashPlaneActive();
  fail_level_after(*this, kPropellerFailSeconds);
}

}  // namespace game
