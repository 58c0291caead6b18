/*
 * Plays a list of objects one after another as a coroutine, with one wait per shot.
 */
#include "level/ShotSequence.h"

#include <string>

#include "engine/core/World.h"
#include "engine/text/ExactText.h"

namespace game {

// Both lists are taken by value, so the coroutine keeps its own copies across the waits.
engine::Routine play_shots(engine::Component& owner, std::vector<engine::Ref<engine::GameObject>> shots,
                           std::vector<float> durations) {
  if (durations.size() < shots.size())
    owner.world().log().warning(
        engine::text::format("'{0}' has {1} shots but {2} durations: the shots without one are skipped",
                             {owner.game_object().name(), shots.size(), durations.size()}),
        owner.log_context());
  // The shorter list ends the loop: 3 shots with 2 durations play shots 0 and 1.
  for (std::size_t i = 0; i < shots.size() && i < durations.size(); ++i) {
    if (engine::GameObject* shot = shots[i].get()) shot->set_active(true);
    co_await engine::wait_game(static_cast<double>(durations[i]));
    // Looked up again, since the shot may have been destroyed during the wait.
    if (engine::GameObject* shot = shots[i].get()) shot->set_active(false);
  }
}

}  // namespace game
