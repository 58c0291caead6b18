#pragma once
// Level objects as the gameplay scene holds them, for the gameplay fixture and the tests.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/PlayedMode.h"

namespace game {

// Builds the level object `number` of `mode` under `parent`, inactive, as a scene lays it
// out: named "Level N", "Transformation N", "Stunt N", "Challenge N" or "Shoot N" (the free
// map is "FreeModeData"), carrying the mode's controller with every field filled by an object
// named after it (entry i of a list field F named "F[i]"), its vehicles (of the kinds its
// level number names) standing on a ground collider of its own, and "Objectives N" as the
// objectives text. The gameplay controller's references it needs come through `gsh` at run
// time, so nothing here points outside the level object.
engine::GameObject& build_level_object(engine::World& world, PlayedMode mode, int number, engine::GameObject* parent);

}  // namespace game
