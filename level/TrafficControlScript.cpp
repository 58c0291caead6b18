/*
 * Holds a vehicle's waypoint mover while the player is inside the trigger and releases it on exit,
 * using the mover that on_start looked up.
 */
#include "level/TrafficControlScript.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<TrafficControlScript> registration("TrafficControlScript", [](auto& t) {
  t.field("sp", &TrafficControlScript::sp);
});
}  // namespace

void TrafficControlScript::on_start() {
  sp = game_object().get<platform::WaypointMover>();
  // Without a mover the trigger handlers still log, but nothing is paused or resumed.
  if (!sp) world().log().warning("Traffic vehicle '" + game_object().name() + "' has no waypoint mover", log_context());
}

void TrafficControlScript::on_trigger_stay(engine::Collider& other) {
  if (!is_player(other)) return;
  // Repeated on every stay call, so a mover set going by something else is paused again.
  if (platform::WaypointMover* m = sp.get()) m->pause(0.0f);
  world().log().info("pause", log_context());
}

void TrafficControlScript::on_trigger_exit(engine::Collider& other) {
  if (!is_player(other)) return;
  if (platform::WaypointMover* m = sp.get()) m->resume();
  world().log().info("resume", log_context());
}

}  // namespace game
