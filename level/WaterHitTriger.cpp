/*
 * Releases the follow camera from its target and schedules the level's failure when the player
 * hits the water.
 */
#include "level/WaterHitTriger.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"
#include "platform/vehicles/AeroplaneFollowCamera.h"

namespace game {

namespace {
const engine::Registration<WaterHitTriger> registration("WaterHitTriger", [](auto& t) {
  t.field("camPlane", &WaterHitTriger::camPlane);
});
}  // namespace

void WaterHitTriger::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  engine::GameObject* rig = camPlane.get();
  // An unset `camPlane` and a rig without the camera both end in the same warning.
  if (auto* cam = rig ? rig->get<platform::AeroplaneFollowCamera>() : nullptr)
    cam->clear_target();
  else
    world().log().warning("camPlane of '" + game_object().name() + "' carries no aeroplane follow camera",
                          log_context());
  // Outside the branch, so the failure is scheduled even when there is no camera to release.
  fail_level_after(*this, kDelaySeconds);
}

}  // namespace game
