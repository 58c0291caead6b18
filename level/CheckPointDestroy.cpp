/*
 * Plays a sound and removes the marker when the player enters.
 */
#include "level/CheckPointDestroy.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<CheckPointDestroy> registration("CheckPointDestroy", [](auto& t) {
  t.field("ding", &CheckPointDestroy::ding);
});
}  // namespace

void CheckPointDestroy::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  // An unset ding costs only the sound and leaves a warning; the marker is removed either way.
  if (engine::AudioSource* s = ding.get())
    s->play();
  else
    world().log().warning("ding of '" + game_object().name() + "' is not set", log_context());
  world().destroy(game_object());
}

}  // namespace game
