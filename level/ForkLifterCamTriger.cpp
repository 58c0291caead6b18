/*
 * Entering and leaving the trigger switch one camera object on and off. Both handlers test for the
 * player, so passing traffic or props neither show nor hide it.
 */
#include "level/ForkLifterCamTriger.h"

#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<ForkLifterCamTriger> registration("ForkLifterCamTriger", [](auto& t) {
  t.field("miniCam", &ForkLifterCamTriger::miniCam);
});
}  // namespace

void ForkLifterCamTriger::on_trigger_enter(engine::Collider& other) {
  if (is_player(other)) set_active_field(*this, miniCam, "miniCam", true);
}

void ForkLifterCamTriger::on_trigger_exit(engine::Collider& other) {
  if (is_player(other)) set_active_field(*this, miniCam, "miniCam", false);
}

}  // namespace game
