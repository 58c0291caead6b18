/*
 * Builds the splash as one root object that carries the camera, the video component and the
 * canvas, with the brand card's pieces as its children. The card is animated by tweeners set up
 * here and left to run on their own. They share no clock with the video component, only the length
 * constant, so timings have to be kept in step by hand.
 */
#include "content/SplashScene.h"

#include "content/SceneKit.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontend/splash/SplashVideo.h"
#include "frontend/tweens/FadeTweener.h"
#include "frontend/tweens/RectTweener.h"
#include "frontend/tweens/TransformTweener.h"

namespace content {

namespace {
// The brand video of this build and how long it runs, in real seconds.
constexpr float kBrandVideoSeconds = 4.0f;

constexpr engine::Color kGold{1.0f, 0.82f, 0.20f};

engine::RectTransform& centred(engine::GameObject& o, engine::Vector2 offset, engine::Vector2 size) {
  auto& rt = kit::at(o, {0.5f, 0.5f}, offset, size);
  rt.pivot = {0.5f, 0.5f};
  return rt;
}

// The brand card the video shows: the name grows in, a wheel turns beside it, a bar runs
// under it for the length of the video and a line fades in.
void brand_card(engine::World& w, engine::GameObject& splash) {
  splash.add<engine::Canvas>();
  splash.add<engine::RectTransform>().size = {1920.0f, 1080.0f};
  kit::paint(splash, {0.03f, 0.04f, 0.08f, 1.0f});

  engine::GameObject& name = w.create("BrandName", &splash);
  centred(name, {60.0f, 40.0f}, {1300.0f, 220.0f});
  kit::label(name, "TORQUEBOUND", 150, kGold);
  auto& grow = name.add<game::TweenLibraries::RectTweener>();
  grow.startVector = engine::Vector3{0.3f};
  grow.endVector = engine::Vector3{1.0f};
  grow.duration = 1.0f;
  // OutBack overshoots the end value before settling, so the name swells a little past full size.
  grow.ease = engine::Ease::OutBack;

  engine::GameObject& wheel = w.create("Wheel", &splash);
  centred(wheel, {-700.0f, 40.0f}, {150.0f, 150.0f});
  kit::paint(wheel, kGold);
  engine::GameObject& spokes = w.create("Spokes", &wheel);
  kit::stretch(spokes);
  // A second square turned by 45 degrees over the first makes an eight-pointed star, whose look
  // repeats every quarter turn; the loop below relies on that.
  spokes.transform().set_local_euler_angles({0.0f, 0.0f, 45.0f});
  kit::paint(spokes, kGold);
  engine::GameObject& hub = w.create("Hub", &wheel);
  centred(hub, {0.0f, 0.0f}, {60.0f, 60.0f});
  kit::paint(hub, {0.03f, 0.04f, 0.08f, 1.0f});
  auto& roll = wheel.add<game::TweenLibraries::TransformTweener>();
  roll.tweenType = game::TweenLibraries::TweenType::Rotation;
  roll.endVector = engine::Vector3{0.0f, 0.0f, -90.0f};  // the same wheel every quarter turn
  roll.duration = 0.4f;
  roll.isLoop = true;

  engine::GameObject& bar = w.create("Progress", &splash);
  auto& rt = kit::at(bar, {0.5f, 0.5f}, {-700.0f, -140.0f}, {1400.0f, 16.0f});
  // With the pivot on the left edge, the bar grows rightwards from x -700 to 700; a centred pivot
  // would make it spread both ways.
  rt.pivot = {0.0f, 0.5f};
  kit::paint(bar, {0.9f, 0.35f, 0.1f, 1.0f});
  auto& run = bar.add<game::TweenLibraries::RectTweener>();
  run.startVector = engine::Vector3{0.0f, 1.0f, 1.0f};
  run.endVector = engine::Vector3{1.0f};
  run.duration = kBrandVideoSeconds;

  engine::GameObject& line = w.create("Tagline", &splash);
  centred(line, {0.0f, -230.0f}, {1400.0f, 80.0f});
  kit::label(line, "drive  -  jump  -  land", 54, engine::Color::white());
  auto& fade = line.add<game::TweenLibraries::FadeTweener>();
  // Starts as the name is nearly grown and ends at 0.8 + 1.2 = 2 seconds, halfway through the
  // video.
  fade.delay = 0.8f;
  fade.duration = 1.2f;
}
}  // namespace

void build_splash_scene(engine::World& world) {
  engine::GameObject& splash = world.create("Splash");
  auto& camera = splash.add<engine::Camera>();
  camera.background_color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
  auto& video = splash.add<game::SplashVideo>();
  video.aurelSplash = true;
  video.videoSeconds = kBrandVideoSeconds;
  brand_card(world, splash);
}

}  // namespace content
