/*
 * Blinks a mesh with an endless coroutine started on enable; one full cycle takes two half
 * periods, 0.1 s of game time.
 */
#include "level/OnOff.h"

#include "engine/anim/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {
const engine::Registration<OnOff> registration("OnOff", [](auto&) {});
}  // namespace

void OnOff::on_enable() {
  if (!game_object().get<engine::MeshRenderer>()) {
    world().log().warning("OnOff on '" + game_object().name() + "' has no mesh to blink", log_context());
    return;
  }
  start_routine(blink());
}

engine::Routine OnOff::blink() {
  for (;;) {
    // Fetched again each round because the renderer may be removed during a wait; without one the
    // routine ends.
    auto* mesh = game_object().get<engine::MeshRenderer>();
    if (!mesh) co_return;
    mesh->set_enabled(true);
    co_await engine::wait_game(kHalfPeriod);
    // A renderer lost during the first wait is passed over here, and the check at the top of the
    // next round ends the routine.
    if (auto* m = game_object().get<engine::MeshRenderer>()) m->set_enabled(false);
    co_await engine::wait_game(kHalfPeriod);
  }
}

}  // namespace game
