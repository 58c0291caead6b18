/*
 * Raises the barrier when the player enters, with no memory of earlier entries, so each new entry
 * plays the state again.
 */
#include "level/BarrierControl.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<BarrierControl> registration("BarrierControl", [](auto& t) {
  t.field("anim", &BarrierControl::anim);
});
}  // namespace

void BarrierControl::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  if (engine::Animator* a = anim.get())
    a->play("BarrierUp");
  else
    world().log().warning("anim of '" + game_object().name() + "' is not set", log_context());
  // Logged even when anim is unset and nothing could be played.
  world().log().info("crossing", log_context());
}

}  // namespace game
