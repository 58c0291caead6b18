/*
 * Maps entering and leaving the zone onto one switch for the camera's fog filter. The filter is
 * looked up at every switch, so nothing is cached between events.
 */
#include "level/turncameraon.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/FogAndSmokeFilter.h"

namespace game {

namespace {
const engine::Registration<turncameraon> registration("turncameraon", [](auto& t) {
  t.field("camera_fog", &turncameraon::camera_fog);
});
}  // namespace

void turncameraon::set_fog(bool on) {
  engine::GameObject* holder = camera_fog.get();
  // An unset `camera_fog` and an object without the filter both give null and the same warning.
  auto* filter = holder ? holder->get<platform::FogAndSmokeFilter>() : nullptr;
  if (!filter) {
    world().log().warning("camera_fog of '" + game_object().name() + "' carries no fog filter", log_context());
    return;
  }
  filter->set_on(on);
}

void turncameraon::on_trigger_enter(engine::Collider&) { set_fog(false); }
void turncameraon::on_trigger_exit(engine::Collider&) { set_fog(true); }

}  // namespace game
