/*
 * Swaps the trigger for the ramp objects in a single call when the player enters; other colliders
 * leave it waiting.
 */
#include "level/truckAnimScript.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<truckAnimScript> registration("truckAnimScript", [](auto& t) {
  t.field("Ramp", &truckAnimScript::Ramp).field("SliderPlane", &truckAnimScript::SliderPlane);
});
}  // namespace

void truckAnimScript::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  set_active_field(*this, Ramp, "Ramp", true);
  set_active_field(*this, SliderPlane, "SliderPlane", true);
  // Removal comes last because both calls above still use this trigger.
  world().destroy(game_object());
}

}  // namespace game
