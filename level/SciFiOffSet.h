#pragma once
#include "level/TextureScroll.h"

namespace game {

// Scrolls the main texture of its own renderer vertically, `scrollSpeed` texture lengths per
// second of game time since the game started (see SteadyTextureScroll). The renderer gets its
// own material, leaving the shared one untouched.
class SciFiOffSet : public SteadyTextureScroll<SciFiOffSet> {
 public:
  static constexpr int kAxis = 1;
  // Out of line, so that whatever makes one links its registration too.
  ~SciFiOffSet() override;
};

}  // namespace game
