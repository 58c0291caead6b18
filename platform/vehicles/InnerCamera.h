#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace platform {

// The engine camera a vehicle camera rig looks through. The rig moves its own object; the
// camera sits on a child at the rig's pose, so its world-to-camera matrix follows the rig, and
// the game sets its clipping planes and field of view directly.

// Builds the child object "camera" of `rig` with an engine camera, tagged "MainCamera" so that
// what looks for the main camera (the water reflection, say) finds whichever rig is switched on.
engine::Camera& add_inner_camera(engine::GameObject& rig);

// For a rig whose builder left its camera field empty: an engine camera on the rig's object or
// below it, switched on or not; null when there is none.
engine::Camera* find_inner_camera(const engine::GameObject& rig);

// A camera handed to the rig from outside its own hierarchy does not move with it: put it at
// the rig's pose. One inside the hierarchy is left alone, keeping any local offset it was given.
void carry_inner_camera(engine::Camera* camera, const engine::Transform& rig);

}  // namespace platform
