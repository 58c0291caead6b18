/*
 * Turns the player's pass through a ring into a cue, a raised counter and, on an opening level, an
 * open parking spot. The trigger handler counts and tests the level, and open_parking only
 * switches objects on. The counter lives on the gameplay controller and the target on the
 * published checkpoint holder, so rings work together without knowing each other.
 */
#include "level/RingCollisionEnabler.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"
#include "level/TotalCheckPoints.h"
#include "state/GameConstant.h"

namespace game {

namespace {
const engine::Registration<RingCollisionEnabler> registration("RingCollisionEnabler", [](auto& t) {
  t.field("parking", &RingCollisionEnabler::parking);
});
}  // namespace

void RingCollisionEnabler::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  with_sound_manager([](SoundManager_Script& s) { s.dingSoundEffect(); });
  if (Gameplay_Script_Handler* g = running_controller(*this)) {
    ++g->checkPointCounter;
    const bool challenge = world().prefs().get_string(std::string(GameConstant::challengeModePref),
                                                      std::string(GameConstant::challengeModeNo)) ==
                           GameConstant::challengeModeYes;
    if (g->selectedLevel_Prefs == kOpeningLevel || (challenge && g->challengeselectedLevel_Prefs == kOpeningChallenge)) {
      if (TotalCheckPoints* total = TotalCheckPoints::TCP.get()) {
        // The counter already includes this ring: with `totalchecks` at 8, the pass that takes it
        // from 7 to 8 opens the spot.
        if (g->checkPointCounter == total->totalchecks) open_parking();
      } else {
        world().log().warning("No checkpoint holder in this level: the rings cannot open the parking spot",
                              log_context());
      }
    }
  }
  // Reached without a controller too, so the pass uses up the ring even when nothing was counted.
  world().destroy(game_object());
}

void RingCollisionEnabler::open_parking() {
  engine::GameObject* spot = parking.get();
  if (!spot) {
    world().log().warning("parking of '" + game_object().name() + "' is not set", log_context());
    return;
  }
  if (auto* box = spot->get<engine::BoxCollider>()) box->set_enabled(true);
  if (engine::GameObject* shown = spot->child(0)) shown->set_active(true);
}

}  // namespace game
