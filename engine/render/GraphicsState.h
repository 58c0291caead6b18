#pragma once

namespace engine {

class World;

// Device-wide drawing state of one world: the face-culling flip that mirrored views need and
// the size of the screen that cameras without a target texture draw to.
class GraphicsState {
 public:
  explicit GraphicsState(World&) {}
  static GraphicsState& of(World& world);

  // While set, front and back faces swap for culling (a mirrored view turns winding round).
  bool invert_culling = false;
  int screen_width = 1920;
  int screen_height = 1080;
};

}  // namespace engine
