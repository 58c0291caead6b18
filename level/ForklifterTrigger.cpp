/*
 * When the player arrives, makes the forklift's body kinematic, shows the carried box and hides
 * the standing one. Nothing here undoes these steps, so entering again leaves the same state.
 */
#include "level/ForklifterTrigger.h"

#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<ForklifterTrigger> registration("ForklifterTrigger", [](auto& t) {
  t.field("ForkLifter", &ForklifterTrigger::ForkLifter)
      .field("Box", &ForklifterTrigger::Box)
      .field("DummyBox", &ForklifterTrigger::DummyBox);
});
}  // namespace

void ForklifterTrigger::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  set_kinematic(*this, ForkLifter.get(), true);
  set_active_field(*this, Box, "Box", true);
  set_active_field(*this, DummyBox, "DummyBox", false);
}

}  // namespace game
