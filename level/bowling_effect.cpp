/*
 * Answers a player hit by starting the sound, resetting the time scale and launching a routine.
 * Each hit launches its own, and the first to finish destroys the object.
 */
#include "level/bowling_effect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<bowling_effect> registration("bowling_effect", [](auto&) {});
}  // namespace

void bowling_effect::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  if (auto* sound = game_object().get<engine::AudioSource>())
    sound->play();
  else
    world().log().warning("bowling_effect on '" + game_object().name() + "' has no sound source", log_context());
  world().time().set_time_scale(1.0f);
  start_routine(hit());
}

engine::Routine bowling_effect::hit() {
  co_await engine::wait_real(kLifeSeconds);
  // Other code may have changed the global scale during the wait, so it is written again.
  world().time().set_time_scale(1.0f);
  if (auto* sound = game_object().get<engine::AudioSource>()) sound->stop();
  world().destroy(game_object());
}

}  // namespace game
