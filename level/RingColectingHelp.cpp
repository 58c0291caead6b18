/*
 * Shows a hint and slows time when the player enters, then uses one timer to restore normal speed
 * and hide the hint together.
 */
#include "level/RingColectingHelp.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<RingColectingHelp> registration("RingColectingHelp", [](auto& t) {
  t.field("ringCollectHelp", &RingColectingHelp::ringCollectHelp);
});
}  // namespace

void RingColectingHelp::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  set_active_field(*this, ringCollectHelp, "ringCollectHelp", true);
  world().time().set_time_scale(kSlowScale);
  const engine::Ref<engine::GameObject> hint = ringCollectHelp;
  engine::World& w = world();
  // The delay counts game time, which the slower scale stretches: at a steady scale it lasts
  // kGameSeconds / kSlowScale in real seconds.
  w.after_game(
      kGameSeconds, [&w, hint] {
        w.time().set_time_scale(1.0f);
        if (engine::GameObject* o = hint.get()) o->set_active(false);
      },
      this);
}

}  // namespace game
