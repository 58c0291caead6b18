/*
 * Exchanges two ramps when the player enters the trigger; other colliders are ignored, and nothing
 * here swaps them back, so later entries repeat the same end state.
 */
#include "level/Demo_material.h"

#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<Demo_material> registration("Demo_material", [](auto& t) {
  t.field("Ramp1", &Demo_material::Ramp1).field("Ramp2", &Demo_material::Ramp2);
});
}  // namespace

void Demo_material::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  set_active_field(*this, Ramp1, "Ramp1", false);
  set_active_field(*this, Ramp2, "Ramp2", true);
}

}  // namespace game
