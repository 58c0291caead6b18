/*
 * Hands the tilt hint to show_for_game_seconds, for kShowSeconds, when the player enters the
 * trigger; other colliders are ignored.
 */
#include "level/TiltHelp.h"

#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<TiltHelp> registration("TiltHelp", [](auto& t) { t.field("tiltHelp", &TiltHelp::tiltHelp); });
}  // namespace

void TiltHelp::on_trigger_enter(engine::Collider& other) {
  if (is_player(other)) show_for_game_seconds(*this, tiltHelp, "tiltHelp", kShowSeconds);
}

}  // namespace game
