/*
 * Reacts to the player entering the trigger by playing a sound, hiding two children and showing
 * two boost objects for a limited time through show_for_game_seconds.
 */
#include "level/NosPickup.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<NosPickup> registration("NosPickup", [](auto& t) {
  t.field("pickup", &NosPickup::pickup)
      .field("boostScreen", &NosPickup::boostScreen)
      .field("boostEffect", &NosPickup::boostEffect);
});
}  // namespace

// An object without a sound source leaves this empty, and an entry is then silent but otherwise
// unchanged.
void NosPickup::on_create() { pickup = game_object().get<engine::AudioSource>(); }

void NosPickup::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  if (engine::AudioSource* s = pickup.get()) s->play();
  // Child indices start at 0, so the first child stays as it is; an absent child is skipped.
  for (std::size_t i : {std::size_t{1}, std::size_t{2}})
    if (engine::GameObject* c = game_object().child(i)) c->set_active(false);
  show_for_game_seconds(*this, boostScreen, "boostScreen", kShowSeconds);
  show_for_game_seconds(*this, boostEffect, "boostEffect", kShowSeconds);
}

}  // namespace game
