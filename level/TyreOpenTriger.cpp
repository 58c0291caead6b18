/*
 * Plays one clip on the gear's animation as the player enters the trigger and another as the
 * player leaves.
 */
#include "level/TyreOpenTriger.h"

#include <string>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<TyreOpenTriger> registration("TyreOpenTriger", [](auto& t) {
  t.field("Tyre", &TyreOpenTriger::Tyre);
});
}  // namespace

void TyreOpenTriger::on_trigger_enter(engine::Collider& other) {
  if (is_player(other)) play("PlaneTyreOpenAnim");
}

void TyreOpenTriger::on_trigger_exit(engine::Collider& other) {
  if (is_player(other)) play("PlaneTyreCloseAnim");
}

// Looks up `Tyre` on each call and logs when it is null. No open or closed state is kept, so the
// event alone picks the clip.
void TyreOpenTriger::play(const char* clip) {
  if (engine::Animation* a = Tyre.get())
    a->play(clip);
  else
    world().log().warning("Tyre of '" + game_object().name() + "' is not set", log_context());
}

}  // namespace game
