/*
 * Registers the horizontal scroller and its speed field; the scrolling itself is inherited from
 * SteadyTextureScroll.
 */
#include "level/TextureOffSet.h"

#include "engine/registry/Registry.h"

namespace game {

namespace {
const engine::Registration<TextureOffSet> registration("TextureOffSet", [](auto& t) { t.field("scrollSpeed", &TextureOffSet::scrollSpeed); });
}  // namespace

TextureOffSet::~TextureOffSet() = default;

}  // namespace game
