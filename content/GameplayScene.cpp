#include "content/GameplayScene.h"

#include "content/LevelBuilder.h"
#include "content/LevelRoutes.h"
#include "engine/core/World.h"
#include "gameplay/GameplayFixture.h"

namespace content {

void build_gameplay_scene(engine::World& world) {
  // The routes of an earlier load went with its scene.
  LevelRoutes::of(world).clear();
  game::build_gameplay_scene_with(world, build_levels);
}

}  // namespace content
