/*
 * Makes this object the respawn point of the active out-of-play volumes when the player enters, so
 * the point entered last is the one they hold.
 */
#include "level/GetCheckPoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/CheckPoint_Respawn.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<GetCheckPoint> registration("GetCheckPoint", [](auto&) {});
}  // namespace

void GetCheckPoint::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  if (auto* sound = game_object().get<engine::AudioSource>())
    sound->play();
  else
    world().log().warning("Respawn point '" + game_object().name() + "' has no sound source", log_context());
  // Volumes are looked up on each entry, so ones added later are included; a missing sound does
  // not prevent the assignment.
  for (CheckPoint_Respawn* volume : world().find_components<CheckPoint_Respawn>())
    if (volume->is_active_and_enabled()) volume->assignRespawnPoint(&game_object());
}

}  // namespace game
