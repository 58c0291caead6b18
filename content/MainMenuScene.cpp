#include "content/MainMenuScene.h"

#include "engine/core/World.h"

namespace content {

void build_main_menu_scene(engine::World& world) { world.create("MainMenuCanvas"); }

}  // namespace content
