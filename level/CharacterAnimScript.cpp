/*
 * Lets a struck pedestrian play its death at once and fails the level from a delayed call.
 */
#include "level/CharacterAnimScript.h"

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "frontend/SoundManager_Script.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<CharacterAnimScript> registration("CharacterAnimScript", [](auto&) {});
}  // namespace

void CharacterAnimScript::on_trigger_enter(engine::Collider&) {
  // The tag is checked on this object; whatever enters is accepted.
  if (!game_object().compare_tag("Passenger")) return;
  if (auto* animation = game_object().get<engine::Animation>()) animation->play("death");
  with_sound_manager([](SoundManager_Script& s) { s.DeathSoundEffect(); });
  const engine::Ref<CharacterAnimScript> self(this);
  world().after_game(
      kDelaySeconds,
      [self] {
        CharacterAnimScript* c = self.get();
        // Two entries leave two calls waiting. The first requests destruction, and this test stops
        // the second even if the object still exists.
        if (!c || c->game_object().destroy_requested()) return;
        fail_level(*c);
        c->world().destroy(c->game_object());
      },
      this);
}

}  // namespace game
