/*
 * Plays the side-camera shot as a routine that steps the global time scale back up to normal. Each
 * player entry starts a separate run.
 */
#include "level/slowmo_effect.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<slowmo_effect> registration("slowmo_effect", [](auto& t) {
  t.field("Side_camera", &slowmo_effect::Side_camera);
});
}  // namespace

void slowmo_effect::on_trigger_enter(engine::Collider& other) {
  if (is_player(other)) start_routine(shot());
}

engine::Routine slowmo_effect::shot() {
  set_active_field(*this, Side_camera, "Side_camera", true);
  world().time().set_time_scale(0.2f);
  // At scale 0.2 these 2 real seconds advance the game by 0.4 s; the following second at 0.5 adds
  // another 0.5 s.
  co_await engine::wait_real(2.0);
  world().time().set_time_scale(0.5f);
  co_await engine::wait_real(1.0);
  world().time().set_time_scale(1.0f);
  set_active_field(*this, Side_camera, "Side_camera", false);
}

}  // namespace game
