/*
 * Fills the gameplay scene with one new root object, nothing else.
 */
#include "content/GameplayScene.h"

#include "engine/core/World.h"

namespace content {

void build_gameplay_scene(engine::World& world) { world.create("Gameplay"); }

}  // namespace content
