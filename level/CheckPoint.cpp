/*
 * Collects a marker on the player's first entry, with once as the latch between activations.
 */
#include "level/CheckPoint.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<CheckPoint> registration("CheckPoint", [](auto& t) { t.field("once", &CheckPoint::once); });
}  // namespace

void CheckPoint::on_enable() { once = false; }

void CheckPoint::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other) || once) return;
  play_pickup_sound(*this);
  // Keeps a further entry from playing the sound again while the destruction is still pending.
  once = true;
  world().destroy(game_object());
}

}  // namespace game
