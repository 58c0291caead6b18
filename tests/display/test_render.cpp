#include <gtest/gtest.h>

#include "display/SceneRenderer.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/display/DisplayFixture.h"

using namespace engine;
using display_test::DisplayTest;
using display_test::Rgb;

namespace {

MaterialRef colored(const Color& c, bool lit = true) {
  auto m = std::make_shared<Material>(lit ? "Standard" : "Unlit/Texture");
  m->set_color("_Color", c);
  return m;
}

MeshRenderer& solid(World& w, const char* name, Mesh mesh, const Color& c, const Vector3& at) {
  GameObject& o = w.create(name);
  o.transform().set_position(at);
  auto& r = o.add<MeshRenderer>();
  r.mesh = make_mesh(std::move(mesh));
  r.set_shared_material(colored(c));
  return r;
}

Camera& camera_at(World& w, const Vector3& at, const Vector3& euler_degrees) {
  GameObject& o = w.create("Main Camera");
  o.set_tag("MainCamera");
  o.transform().set_position(at);
  o.transform().set_euler_angles(euler_degrees);
  return o.add<Camera>();
}

RectTransform& ui(World& w, const char* name, GameObject& parent, const Vector2& anchored, const Vector2& size) {
  GameObject& o = w.create(name, &parent);
  auto& rt = o.add<RectTransform>();
  rt.anchored_position = anchored;
  rt.size = size;
  return rt;
}

bool reddish(Rgb c) { return c.r > 100 && c.g < 60 && c.b < 60; }
bool greenish(Rgb c) { return c.g > 150 && c.r < 80 && c.b < 80; }

class FixedScene : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (!display) return;
    auto sky = std::make_shared<Material>("Skybox/Procedural");
    sky->set_color("_SkyTint", {0.1f, 0.3f, 0.9f, 1.0f});
    RenderSettings::of(world).skybox = sky;
    solid(world, "Ground", Mesh::plane(40, 40), {0.5f, 0.5f, 0.5f, 1.0f}, {0, 0, 0});
    box = &solid(world, "Box", Mesh::box(), {0.9f, 0.05f, 0.05f, 1.0f}, {0, 0.5f, 0});
    GameObject& sun = world.create("Sun");
    sun.transform().set_euler_angles({50, -30, 0});
    auto& light = sun.add<Light>();
    light.type = LightType::Directional;
    cam = &camera_at(world, {0, 2, -5}, {15, 0, 0});

    GameObject& canvas = world.create("Canvas");
    canvas.add<Canvas>();
    auto& label = ui(world, "Label", canvas, {0, -30}, {200, 40});
    label.anchor_min = label.anchor_max = {0.5f, 1.0f};  // hangs from the top edge
    auto& text = label.game_object().add<Text>();
    text.text = "HELLO";
    text.font_size = 32;
    text.color = Color::white();
    text.alignment = Text::Alignment::MiddleCenter;
    auto& bar = ui(world, "Bar", canvas, {0, 20}, {200, 20});
    bar.anchor_min = bar.anchor_max = {0.5f, 0.0f};  // stands on the bottom edge
    auto& image = bar.game_object().add<Image>();
    image.color = {0.0f, 1.0f, 0.0f, 1.0f};
    image.set_fill_amount(0.5f);
  }
  MeshRenderer* box = nullptr;
  Camera* cam = nullptr;
};

TEST_F(FixedScene, SkyBoxTextAndHalfFilledImage) {
  frame();
  EXPECT_EQ(display->scene().cameras_drawn(), 1);
  EXPECT_EQ(display->scene().meshes_drawn(), 2);

  const Rgb sky = at(10, 5);
  EXPECT_GT(sky.b, 180) << "sky at the top";
  EXPECT_GT(sky.b, sky.r + 60);

  const Vector3 centre = cam->world_to_screen_point({0, 0.5f, 0});
  const Rgb middle = at(static_cast<int>(centre.x), kHeight - 1 - static_cast<int>(centre.y));
  EXPECT_TRUE(reddish(middle)) << "box centre " << middle.r << "," << middle.g << "," << middle.b;
  EXPECT_FALSE(reddish(at(kWidth / 2, kHeight - 5))) << "ground below the box";

  // The label's rectangle: 200 x 40 with its centre 30 below the top edge.
  int lit = 0;
  for (int y = 12; y < 48; ++y)
    for (int x = kWidth / 2 - 100; x < kWidth / 2 + 100; ++x) {
      const Rgb c = at(x, y);
      lit += c.r > 230 && c.g > 230 && c.b > 230;
    }
  EXPECT_GT(lit, 60) << "white text pixels in the label";
  EXPECT_LT(lit, 200 * 36 / 2) << "text, not a filled block";

  // The bar: 200 wide, centred 20 above the bottom edge, filled from the left to half.
  const int bar_y = kHeight - 20;
  EXPECT_TRUE(greenish(at(kWidth / 2 - 95, bar_y)));
  EXPECT_TRUE(greenish(at(kWidth / 2 - 5, bar_y)));
  EXPECT_FALSE(greenish(at(kWidth / 2 + 5, bar_y)));
  EXPECT_FALSE(greenish(at(kWidth / 2 + 95, bar_y)));
}

TEST_F(FixedScene, HiddenRendererMaskedLayerAndDisabledCameraDrawNothing) {
  box->set_enabled(false);
  frame();
  const Vector3 centre = cam->world_to_screen_point({0, 0.5f, 0});
  EXPECT_FALSE(reddish(at(static_cast<int>(centre.x), kHeight - 1 - static_cast<int>(centre.y))));

  box->set_enabled(true);
  box->game_object().set_layer(5);
  cam->culling_mask = ~(1u << 5);
  frame();
  EXPECT_FALSE(reddish(at(static_cast<int>(centre.x), kHeight - 1 - static_cast<int>(centre.y))));

  cam->set_enabled(false);
  frame();
  EXPECT_EQ(display->scene().cameras_drawn(), 0);
  const Rgb c = at(10, kHeight / 2);
  EXPECT_EQ(c.r + c.g + c.b, 0) << "nothing draws the 3D: black behind the UI";
}

TEST_F(FixedScene, ViewportRectDrawsIntoItsPartOnly) {
  cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half
  frame();
  const Rgb left = at(20, 10);
  EXPECT_EQ(left.r + left.g + left.b, 0);
  EXPECT_GT(at(kWidth - 20, 10).b, 180);
}

// A camera drawing into a render texture that the main camera sees on a box: what the box
// shows is what the texture camera saw (its clear colour, then a yellow ball in front of it).
TEST_F(DisplayTest, CameraIntoTextureSampledBySecondObject) {
  auto texture = std::make_shared<RenderTexture>(64, 64, 16);
  ASSERT_TRUE(texture->create());
  GameObject& eye = world.create("Mirror Camera");
  eye.transform().set_position({100, 0, -3});
  auto& mirror = eye.add<Camera>();
  mirror.target_texture = texture;
  mirror.clear_flags = CameraClearFlags::SolidColor;
  mirror.background_color = {1.0f, 0.0f, 1.0f, 1.0f};
  mirror.depth = 5;  // higher than the main camera, yet drawn first: the main camera samples it

  auto& main = camera_at(world, {0, 0, -3}, {0, 0, 0});
  main.clear_flags = CameraClearFlags::SolidColor;
  main.background_color = Color::black();
  GameObject& screen = world.create("Screen");
  auto& r = screen.add<MeshRenderer>();
  r.mesh = make_mesh(Mesh::box({2, 2, 0.1f}));
  auto m = colored(Color::white(), false);
  m->set_main_texture(texture);
  r.set_shared_material(m);

  frame();
  EXPECT_EQ(display->scene().cameras_drawn(), 2);
  const Rgb c = at(kWidth / 2, kHeight / 2);
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.g, 40);
  EXPECT_GT(c.b, 200);

  // Something in front of the texture camera shows up on the screen.
  auto& ball = solid(world, "Ball", Mesh::sphere(1.5f), {1.0f, 1.0f, 0.0f, 1.0f}, {100, 0, 0});
  ball.shared_material()->enable_keyword("UNLIT");
  frame();
  const Rgb d = at(kWidth / 2, kHeight / 2);
  EXPECT_GT(d.r, 200);
  EXPECT_GT(d.g, 200);
  EXPECT_LT(d.b, 40);
}

}  // namespace

namespace {

// Fog thickens with distance: thin fog leaves the near box its colour, thick fog hides it.
TEST_F(FixedScene, FogHidesWhatIsFarOnly) {
  auto& settings = RenderSettings::of(world);
  settings.fog = true;
  settings.fog_color = {0.0f, 1.0f, 1.0f, 1.0f};
  const Vector3 centre = cam->world_to_screen_point({0, 0.5f, 0});
  const int x = static_cast<int>(centre.x), y = kHeight - 1 - static_cast<int>(centre.y);
  settings.fog_density = 0.05f;
  frame();
  EXPECT_TRUE(reddish(at(x, y)));
  // The ground just in front is near, though the corners of its one big quad are far: the fog
  // goes by each pixel's own distance.
  const Rgb near_ground = at(kWidth / 2, kHeight - 5);
  EXPECT_LT(near_ground.g - near_ground.r, 40) << near_ground.r << "," << near_ground.g << "," << near_ground.b;
  settings.fog_density = 2.0f;
  frame();
  const Rgb c = at(x, y);
  EXPECT_GT(c.g, 200);
  EXPECT_GT(c.b, 200);
}

}  // namespace

namespace {

class DarkRoom : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (!display) return;
    cam = &camera_at(world, {0, 0, -4}, {0, 0, 0});
    cam->clear_flags = CameraClearFlags::SolidColor;
    cam->background_color = Color::black();
  }
  int count(bool (*pred)(Rgb)) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += pred(at(x, y));
    return n;
  }
  Camera* cam = nullptr;
};

// A face turned away from the camera is culled, unless the camera renders with the culling
// flip on (as a mirror's camera does from its callbacks), which the record keeps.
TEST_F(DarkRoom, InvertedCullingShowsBackFaces) {
  auto& r = solid(world, "Away", Mesh::plane(2, 2), {1, 0, 0, 1}, {0, 0, 0});
  r.shared_material()->enable_keyword("UNLIT");
  r.transform().set_euler_angles({90, 0, 0});  // its face now looks along +Z, away
  frame();
  EXPECT_EQ(count(reddish), 0);
  cam->before_render.add([this](Camera&) { GraphicsState::of(world).invert_culling = true; });
  cam->after_render.add([this](Camera&) { GraphicsState::of(world).invert_culling = false; });
  frame();
  EXPECT_GT(count(reddish), 1000);
}

TEST_F(DarkRoom, ParticlesDrawWhileAliveAndGoWhenCleared) {
  GameObject& fx = world.create("Sparks");
  fx.transform().set_position({0, -1, 0});
  auto& look = fx.add<ParticleLook>();
  look.start_color = look.end_color = {0, 1, 0, 1};
  look.size = 0.3f;
  auto& ps = fx.add<ParticleSystem>();  // plays on awake
  world.run_for(0.5);
  frame();
  EXPECT_TRUE(ps.is_alive());
  EXPECT_GT(count(greenish), 20);
  ps.stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  frame();
  EXPECT_EQ(count(greenish), 0);
}

}  // namespace
