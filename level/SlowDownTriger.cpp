/*
 * Hands the slow-down text to show_for_game_seconds, for kShowSeconds, each time the player enters
 * the trigger; other colliders are ignored.
 */
#include "level/SlowDownTriger.h"

#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<SlowDownTriger> registration("SlowDownTriger", [](auto& t) { t.field("slowdownText", &SlowDownTriger::slowdownText); });
}  // namespace

void SlowDownTriger::on_trigger_enter(engine::Collider& other) {
  if (is_player(other)) show_for_game_seconds(*this, slowdownText, "slowdownText", kShowSeconds);
}

}  // namespace game
