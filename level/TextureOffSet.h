#pragma once
#include "level/TextureScroll.h"

namespace game {

// Scrolls the main texture of its own renderer horizontally, `scrollSpeed` texture lengths per
// second of game time since the game started (see SteadyTextureScroll). The renderer gets its
// own material, leaving the shared one untouched.
class TextureOffSet : public SteadyTextureScroll<TextureOffSet> {
 public:
  static constexpr int kAxis = 0;
  // Out of line, so that whatever makes one links its registration too.
  ~TextureOffSet() override;
};

}  // namespace game
