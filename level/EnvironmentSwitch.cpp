/*
 * Exchanges the city for the airport when the player enters the trigger. The swap goes one way:
 * leaving or entering again does not bring the city back.
 */
#include "level/EnvironmentSwitch.h"

#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<EnvironmentSwitch> registration("EnvironmentSwitch", [](auto& t) {
  t.field("city", &EnvironmentSwitch::city).field("Airport", &EnvironmentSwitch::Airport);
});
}  // namespace

void EnvironmentSwitch::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  set_active_field(*this, city, "city", false);
  set_active_field(*this, Airport, "Airport", true);
}

}  // namespace game
