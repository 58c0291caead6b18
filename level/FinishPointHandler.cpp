/*
 * Turns a vehicle's contact with tagged triggers into a level result, reported to the running
 * gameplay controller. Other tags are ignored, and without a running controller no result is
 * reported.
 */
#include "level/FinishPointHandler.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<FinishPointHandler> registration("FinishPointHandler", [](auto&) {});
}  // namespace

void FinishPointHandler::on_trigger_enter(engine::Collider& other) {
  const engine::GameObject& o = other.game_object();
  if (o.compare_tag("Levelcomplete")) {
    Gameplay_Script_Handler* g = running_controller(*this);
    if (!g) return;
    // The controls go at once, while completion waits for the deferred call.
    g->CarControlsDeActive();
    // The deferred call holds a reference instead of the raw pointer, so a controller gone by then
    // is skipped.
    const engine::Ref<Gameplay_Script_Handler> controller(g);
    world().after_game(0.0, [controller] {
      if (Gameplay_Script_Handler* c = controller.get()) c->levelcompleteStunt();
    });
  } else if (o.compare_tag("water")) {
    world().log().info("WATER >>>>>>>>>>", log_context());
    if (Gameplay_Script_Handler* g = running_controller(*this)) {
      g->CarControlsDeActive();
      g->level_fail_dailoug();
    }
  }
}

}  // namespace game
