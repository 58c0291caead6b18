#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// A flip-book on its object's image: shows `sprites` in turn, from the first, each for the
// last frame's scaled time × `speed` real seconds, forever. While the game's time scale is 0
// that wait is 0, so the pictures change every frame. With no sprites it ends after a frame.
class SpriteAnimationManager : public engine::Behaviour<SpriteAnimationManager> {
 public:
  float speed = 1.0f;
  std::vector<std::string> sprites;

  void on_enable() override;

 private:
  engine::Routine animate();
};

}  // namespace game
