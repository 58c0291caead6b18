#pragma once

namespace platform {

// The engine camera inside a vehicle camera rig, as far as the game sets it: clipping planes
// and field of view. Kept as plain data here; a renderer reads it.
struct CameraLens {
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000.0f;
  float field_of_view = 60.0f;  // degrees, vertical
};

}  // namespace platform
