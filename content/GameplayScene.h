#pragma once

namespace engine {
class World;
}

namespace content {

// Scene 3, "Gameplay". For now a placeholder with its root object only: the gameplay
// controller and the levels come with the gameplay scene's own work.
void build_gameplay_scene(engine::World& world);

}  // namespace content
