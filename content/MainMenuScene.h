#pragma once

namespace engine {
class World;
}

namespace content {

// Scene 2, "MainMenu": the front end.
void build_main_menu_scene(engine::World& world);

}  // namespace content
