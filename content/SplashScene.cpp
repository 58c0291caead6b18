#include "content/SplashScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "frontend/splash/SplashVideo.h"

namespace content {

namespace {
// The brand video of this build and how long it runs, in real seconds.
constexpr float kBrandVideoSeconds = 4.0f;
}  // namespace

void build_splash_scene(engine::World& world) {
  engine::GameObject& splash = world.create("Splash");
  auto& camera = splash.add<engine::Camera>();
  camera.background_color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
  auto& video = splash.add<game::SplashVideo>();
  video.aurelSplash = true;
  video.videoSeconds = kBrandVideoSeconds;
}

}  // namespace content
