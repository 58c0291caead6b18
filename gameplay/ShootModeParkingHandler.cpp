/*
 * Ends the drive of a shoot level once the player's collider enters the trigger, by passing that
 * object to the running controller and then hiding this one.
 */
#include "gameplay/ShootModeParkingHandler.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "gameplay/ShootModeHandler.h"

namespace game {

namespace {
const engine::Registration<ShootModeParkingHandler> registration("ShootModeParkingHandler", [](auto&) {});
}  // namespace

void ShootModeParkingHandler::on_trigger_enter(engine::Collider& other) {
  if (reached_ || !other.game_object().compare_tag("Player")) return;
  ShootModeHandler* shoot = ShootModeHandler::Instance();
  if (!shoot) {
    world().log().warning("Meeting point " + game_object().name() + " reached without a running shoot level",
                          log_context());
    return;
  }
  // Set only after a controller is found, so an entry made without one leaves the point usable
  // later.
  reached_ = true;
  shoot->MeetingPointReached(other.game_object());
  game_object().set_active(false);
}

}  // namespace game
