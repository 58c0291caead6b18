#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace platform {

// The camera image filter that lays fog and drifting smoke over a camera's picture. On while
// the component is enabled on an active object; the settings are what a renderer draws with.
class FogAndSmokeFilter : public engine::Behaviour<FogAndSmokeFilter> {
 public:
  engine::Color fog_color{0.75f, 0.78f, 0.82f, 1.0f};
  float fog_density = 0.02f;
  float fog_start = 10.0f;  // metres before the fog begins
  bool smoke = true;
  float smoke_density = 0.3f;
  float smoke_speed = 0.5f;

  // Out of line, so that the class's registration (in its source) is linked wherever it is used.
  ~FogAndSmokeFilter() override;

  bool is_on() const { return is_active_and_enabled(); }
  void set_on(bool on) { set_enabled(on); }
};

}  // namespace platform
