#pragma once

namespace engine {
class World;
}

namespace content {

// Scene 1, "Splash": the brand video on black, then the main menu.
void build_splash_scene(engine::World& world);

}  // namespace content
