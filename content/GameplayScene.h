#pragma once

namespace engine {
class World;
}

namespace content {

// Scene 3, "Gameplay": the gameplay controller with its dialogs, panels and cameras (the
// objects the gameplay fixture names) and every level of every mode, inactive, built from the
// level files (LevelBuilder.h). The controller's start-up runs when the build ends, with the
// store keys the menu wrote.
void build_gameplay_scene(engine::World& world);

}  // namespace content
