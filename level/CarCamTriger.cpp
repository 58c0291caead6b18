/*
 * Switches the car camera between two fixed framings, both written through set_camera, depending
 * on whether the player is inside the zone.
 */
#include "level/CarCamTriger.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<CarCamTriger> registration("CarCamTriger", [](auto& t) {
  t.field("carcam", &CarCamTriger::carcam);
});
}  // namespace

void CarCamTriger::set_camera(float distance, float height) {
  platform::CarCamera* cam = carcam.get();
  if (!cam) {
    world().log().warning("carcam of '" + game_object().name() + "' is not set", log_context());
    return;
  }
  cam->distance = distance;
  cam->height = height;
}

// Written again on every stay report, so other changes to distance or height do not last while the
// player is inside.
void CarCamTriger::on_trigger_stay(engine::Collider& other) {
  if (is_player(other)) set_camera(kCloseDistance, kCloseHeight);
}

void CarCamTriger::on_trigger_exit(engine::Collider& other) {
  if (is_player(other)) set_camera(kFarDistance, kFarHeight);
}

}  // namespace game
