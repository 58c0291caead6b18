#include "content/SplashScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace content {

void build_splash_scene(engine::World& world) {
  engine::GameObject& splash = world.create("Splash");
  auto& camera = splash.add<engine::Camera>();
  camera.background_color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace content
