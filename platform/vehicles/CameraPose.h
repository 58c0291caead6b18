#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace platform {

// Puts `camera` at `from`, its forward (+Z) pointing at `at`, kept level.
void look_from(engine::Transform& camera, const engine::Vector3& from, const engine::Vector3& at);

// The rotation whose forward (+Z) points along `dir`, kept level; identity for a zero direction.
engine::Quaternion look_rotation(const engine::Vector3& dir);

}  // namespace platform
