/*
 * Shows a blast on player contact and hands the cleanup to a routine that ends with the object's
 * destruction.
 */
#include "level/Blast_effect.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<Blast_effect> registration("Blast_effect", [](auto&) {});
}  // namespace

void Blast_effect::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  if (engine::GameObject* effect = game_object().child(0))
    effect->set_active(true);
  else
    world().log().warning("Blast_effect on '" + game_object().name() + "' has no child effect to show", log_context());
  if (auto* own = game_object().get<engine::Collider>()) own->is_trigger = false;
  world().time().set_time_scale(1.0f);
  start_routine(go_off());
}

engine::Routine Blast_effect::go_off() {
  // Real time keeps the wait at 2.5 s whatever the time scale is.
  co_await engine::wait_real(kLifeSeconds);
  // Undoes a change of the scale made by other code during the wait.
  world().time().set_time_scale(1.0f);
  world().destroy(game_object());
}

}  // namespace game
