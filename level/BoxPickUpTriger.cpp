/*
 * Decides the outcome of a carried box from what it touches, with the controller's isBoxPicked
 * flag as the gate.
 */
#include "level/BoxPickUpTriger.h"

#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<BoxPickUpTriger> registration("BoxPickUpTriger", [](auto&) {});
}  // namespace

void BoxPickUpTriger::on_trigger_enter(engine::Collider& other) {
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  // Without a controller the box is inert too, so g is valid in both branches below.
  if (!g || !g->isBoxPicked) return;
  if (other.game_object().compare_tag("parking")) {
    g->level_complete_dailoug();
  } else if (is_ground(other)) {
    with_sound_manager([](SoundManager_Script& s) { s.DropBoxEffect(); });
    fail_level_after(*this, kFailSeconds);
  }
}

}  // namespace game
