/*
 * Registers the vertical scroller and its speed field; the scrolling itself is inherited from
 * SteadyTextureScroll.
 */
#include "level/SciFiOffSet.h"

#include "engine/registry/Registry.h"

namespace game {

namespace {
const engine::Registration<SciFiOffSet> registration("SciFiOffSet", [](auto& t) { t.field("scrollSpeed", &SciFiOffSet::scrollSpeed); });
}  // namespace

SciFiOffSet::~SciFiOffSet() = default;

}  // namespace game
