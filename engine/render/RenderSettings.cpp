/*
 * Fetches a world's lighting and sky settings from that world's extensions.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"

namespace engine {

RenderSettings& RenderSettings::of(World& world) { return world.extension<RenderSettings>(); }

}  // namespace engine
