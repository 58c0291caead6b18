/*
 * Plays a level's opening cut-scene as a coroutine and registers the descriptor's fields and its
 * CutScene call by name. CutScene starts the routine only when there is a cutscene object; the
 * routine shows that object, lets game time pass and hides it again. Of the registered fields the
 * sequence reads just cutscene, isFirstLevel and delay.
 */
#include "gameplay/LevelArchitechture.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {

using L = LevelArchitechture;

// Game seconds each of the first level's cut-scene shots stays up, in order.
constexpr double kFirstLevelShotSeconds[] = {3.0, 5.0, 3.0, 5.0};

const engine::Registration<L> registration("LevelArchitechture", [](auto& t) {
  t.field("spawnPoint", &L::spawnPoint)
      .field("containsCutScene", &L::containsCutScene)
      .field("isFirstLevel", &L::isFirstLevel)
      .field("delay", &L::delay)
      .field("cutscene", &L::cutscene)
      .field("endCamera1", &L::endCamera1)
      .field("skyColor", &L::skyColor)
      .field("equatorColor", &L::equatorColor)
      .field("groundColor", &L::groundColor)
      .field("fogColor", &L::fogColor)
      .field("skyBox", &L::skyBox)
      .field("directional_light", &L::directional_light)
      .field("isNosAvailable", &L::isNosAvailable)
      .field("isRain", &L::isRain)
      .op("CutScene", &L::CutScene);
});

// A missing child is passed over, so a scene with fewer shots still runs its full length.
void show_child(const engine::GameObject& parent, std::size_t index, bool on) {
  if (engine::GameObject* c = parent.child(index)) c->set_active(on);
}

}  // namespace

void LevelArchitechture::CutScene() {
  if (!cutscene) {
    world().log().warning("LevelArchitechture: cutscene is not set", log_context());
    return;
  }
  start_routine(cut_scene_routine());
}

engine::Routine LevelArchitechture::cut_scene_routine() {
  set_shown(cutscene, true);
  if (isFirstLevel) {
    // Each wait is followed by the next shot, until the last wait ends the sequence.
    for (std::size_t shot = 0; shot < std::size(kFirstLevelShotSeconds); ++shot) {
      // The swaps fall at 3, 8 and 11 game seconds, and the scene is hidden at 16.
      co_await engine::wait_game(kFirstLevelShotSeconds[shot]);
      // The reference is resolved after each wait, so one that has become null only skips the
      // swap.
      if (shot + 1 < std::size(kFirstLevelShotSeconds))
        if (const engine::GameObject* c = cutscene.get()) {
          show_child(*c, shot + 1, true);
          show_child(*c, shot, false);
        }
    }
  } else {
    co_await engine::wait_game(static_cast<double>(delay));
  }
  set_shown(cutscene, false);
}

}  // namespace game
