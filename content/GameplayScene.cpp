#include "content/GameplayScene.h"

#include "content/LevelBuilder.h"
#include "content/LevelRoutes.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameplayFixture.h"
#include "platform/vehicles/AeroplaneController.h"

namespace content {

void build_gameplay_scene(engine::World& world) {
  // The routes of an earlier load went with its scene.
  LevelRoutes::of(world).clear();
  game::Gameplay_Script_Handler& controller = game::build_gameplay_scene_with(world, build_levels);
  // The aeroplane the count-down releases is the one of the level being played. Start-up shows
  // it once the scene's objects are active, so it is looked up at the first frame (only the
  // running level is active then).
  engine::Ref<game::Gameplay_Script_Handler> self(&controller);
  world.after_real(
      0.0,
      [self, &world] {
        if (!self) return;
        if (auto* plane = world.find_component<platform::AeroplaneController>()) {
          if (auto* body = plane->game_object().get<engine::Rigidbody>()) self->plane = body;
          self->realPlane = &plane->game_object();
        }
      },
      &controller);
}

}  // namespace content
