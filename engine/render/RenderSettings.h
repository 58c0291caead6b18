#pragma once
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

class World;

// Lighting and sky of the running world: a per-world value, so every new world starts from
// the defaults. Reach it with RenderSettings::of(world).
class RenderSettings {
 public:
  explicit RenderSettings(World&) {}
  static RenderSettings& of(World& world);

  Color ambient_light{0.212f, 0.227f, 0.259f, 1.0f};
  float ambient_intensity = 1.0f;
  MaterialRef skybox;
  bool fog = false;
  Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  float fog_density = 0.01f;
};

}  // namespace engine
