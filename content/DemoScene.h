#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
class Text;
class World;
}  // namespace engine

namespace platform {
class CarController;
class CarTouchPanel;
}  // namespace platform

namespace content {

// The drivable demo, built from primitives: a ground crossed by roads, ramps, a few
// buildings, a car on the physics with the chase camera, a speed text, a reset and a camera
// button and the car's touch panel (pedals and arrows, which the mouse can hold).
inline constexpr std::string_view kDemoScene = "Demo";

// Registers the demo's builder with the world's scenes.
void add_demo_scene(engine::World& world);

// The demo's HUD: the speed text, the engine's hum following the speed, the reset button.
class DemoHud : public engine::Behaviour<DemoHud> {
 public:
  engine::Ref<platform::CarController> car;
  engine::Ref<engine::Text> speed_text;
  engine::Ref<engine::AudioSource> engine_sound;

  // Upright where it stands, lifted clear of the ground, standing still.
  void reset_car();
  void on_start() override;
  void on_update() override;
};

}  // namespace content
