/*
 * Runs a one-shot pickup: a latched flag admits the first player entry, feedback follows at once,
 * and removal is left to a delayed call.
 */
#include "level/AddHealth.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<AddHealth> registration("AddHealth", [](auto& t) {
  t.field("pickupSound", &AddHealth::pickupSound).field("once", &AddHealth::once);
});
}  // namespace

void AddHealth::on_enable() { pickupSound = game_object().get<engine::AudioSource>(); }

void AddHealth::on_trigger_enter(engine::Collider& other) {
  // Activation does not clear once, so a used pickup that is activated again stays spent.
  if (!is_player(other) || once) return;
  once = true;
  if (engine::AudioSource* s = pickupSound.get()) s->play();
  // The object itself stays active, since the audio source being played sits on it.
  for (engine::GameObject* child : game_object().children()) child->set_active(false);
  const engine::Ref<engine::GameObject> self(&game_object());
  world().after_real(
      kRemoveRealSeconds,
      [self] {
        if (engine::GameObject* o = self.get()) o->world().destroy(*o);
      },
      this);
}

}  // namespace game
