/*
 * Fetches a world's drawing state from that world's extensions, keyed by type.
 */
#include "engine/render/GraphicsState.h"

#include "engine/core/World.h"

namespace engine {

GraphicsState& GraphicsState::of(World& world) { return world.extension<GraphicsState>(); }

}  // namespace engine
