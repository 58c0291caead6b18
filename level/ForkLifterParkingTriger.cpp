/*
 * Enables the parking zone's box collider when something enters after the controller's isBoxPicked
 * flag has been set.
 */
#include "level/ForkLifterParkingTriger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "gameplay/Gameplay_Script_Handler.h"

namespace game {

namespace {
const engine::Registration<ForkLifterParkingTriger> registration("ForkLifterParkingTriger", [](auto& t) {
  t.field("parking", &ForkLifterParkingTriger::parking);
});
}  // namespace

void ForkLifterParkingTriger::on_trigger_enter(engine::Collider&) {
  const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  // An entry before the pick-up has no lasting effect, so the trigger must be entered again
  // afterwards.
  if (!g || !g->isBoxPicked) return;
  engine::GameObject* zone = parking.get();
  // A missing zone and a zone without a box collider both end in the warning.
  if (auto* box = zone ? zone->get<engine::BoxCollider>() : nullptr)
    box->set_enabled(true);
  else
    world().log().warning("parking of '" + game_object().name() + "' has no box collider", log_context());
}

}  // namespace game
