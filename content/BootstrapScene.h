#pragma once

namespace engine {
class World;
}

namespace content {

// Scene 0, "Bootstrap": the package's object tree (the Revora facade with every manager),
// persistent, its unit identifiers and keys from the build settings, and the game's rate-us
// dialog in the package's "RateUsDialog" place. The facade takes this scene as the one it
// starts in and the splash as the scene it loads in the background.
void build_bootstrap_scene(engine::World& world);

}  // namespace content
