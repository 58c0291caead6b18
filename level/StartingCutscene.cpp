/*
 * Starts the shared shot routine once with this component's two lists.
 */
#include "level/StartingCutscene.h"

#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "level/ShotSequence.h"

namespace game {

namespace {
const engine::Registration<StartingCutscene> registration("StartingCutscene", [](auto& t) {
  object_list_field(t, "cutscenes", &StartingCutscene::cutscenes);
  number_list_field(t, "durations", &StartingCutscene::durations);
});
}  // namespace

// play_shots takes copies, so changing either field afterwards does not alter the running
// sequence.
void StartingCutscene::on_start() { start_routine(play_shots(*this, cutscenes, durations)); }

}  // namespace game
