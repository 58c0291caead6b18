/*
 * Counts a ring on its chain once and then takes it out of the scene, with `once` guarding against
 * further entries.
 */
#include "level/Opponent_Ring_Counter.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<Opponent_Ring_Counter> registration("Opponent_Ring_Counter", [](auto& t) {
  t.field("once", &Opponent_Ring_Counter::once).field("total_Rings_Count", &Opponent_Ring_Counter::total_Rings_Count);
});
}  // namespace

void Opponent_Ring_Counter::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other) || once) return;
  // Set before the counting, so a vehicle with several tagged colliders still adds one ring, not
  // one per collider.
  once = true;
  if (Total_Rings_Count* total = total_Rings_Count.get())
    total->change_count();
  else
    world().log().warning("total_Rings_Count of '" + game_object().name() + "' is not set", log_context());
  // Both the child and its sprite are optional; without them the ring is still deactivated.
  engine::GameObject* face = game_object().child(0);
  if (auto* sprite = face ? face->get<engine::SpriteRenderer>() : nullptr) sprite->set_enabled(false);
  game_object().set_active(false);
}

}  // namespace game
