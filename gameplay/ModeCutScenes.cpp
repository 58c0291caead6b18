/*
 * Lets a player skip a main cut-scene except on its first showing, which is remembered in the
 * preference store.
 */
#include "gameplay/ModeCutScenes.h"

#include "engine/core/World.h"
#include "gameplay/ModeVehicles.h"

namespace game {

void show_skip_unless_first(engine::World& world, std::string_view first_key, const engine::Ref<engine::GameObject>& skip) {
  if (world.prefs().get_int(first_key, 0) == 0) {
    world.prefs().set_int(first_key, 1);
    return;
  }
  set_shown(skip, true);
}

}  // namespace game
