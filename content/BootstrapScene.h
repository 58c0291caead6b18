#pragma once

namespace engine {
class World;
}

namespace content {

// Scene 0, "Bootstrap": the package's object tree (the Revora facade with every manager),
// persistent, its unit identifiers and keys from the build settings. Its facade names this scene
// as the splash scene of the package and the splash as the scene to load in the background.
void build_bootstrap_scene(engine::World& world);

}  // namespace content
