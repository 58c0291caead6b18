/*
 * Shows and hides a highlight object as colliders come and go.
 */
#include "level/LevelCompleteHandler.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<LevelCompleteHandler> registration("LevelCompleteHandler", [](auto& t) {
  t.field("greenPark", &LevelCompleteHandler::greenPark);
});
}  // namespace

// Showing takes any collider but hiding needs the player, so a highlight lit by something else
// stays until the player leaves.
void LevelCompleteHandler::on_trigger_enter(engine::Collider&) {
  set_active_field(*this, greenPark, "greenPark", true);
  world().log().info("i am running", log_context());
}

void LevelCompleteHandler::on_trigger_exit(engine::Collider& other) {
  if (is_player(other)) set_active_field(*this, greenPark, "greenPark", false);
}

}  // namespace game
