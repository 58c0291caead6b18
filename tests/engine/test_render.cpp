/*
 * Checks camera matrices, the order and record of draws, and the data rules of materials and
 * render textures, comparing no pixels. Expected matrices are worked out by hand for a view space
 * that looks down -Z. The draw tests go through Camera::render, Camera::render_all or World::step,
 * journal what the callbacks did, then read the snapshot in last_render(). Culling changed in a
 * before_render callback has to be in force for that draw, and the matching after_render callback
 * puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/render/Texture.h"
#include "tests/engine/MathExpect.h"

using namespace engine;
using engine::test_support::expect_near;

namespace {

Matrix4x4 rows(Vector4 r0, Vector4 r1, Vector4 r2, Vector4 r3) {
  Matrix4x4 m;
  set_row(m, 0, r0);
  set_row(m, 1, r1);
  set_row(m, 2, r2);
  set_row(m, 3, r3);
  return m;
}

// Members initialise in declaration order: object needs world and cam needs object, so the three
// can't be reordered.
struct CameraFixture : testing::Test {
  World world;
  GameObject& object = world.create("Camera");
  Camera& cam = object.add<Camera>();
};

TEST_F(CameraFixture, WorldToCameraFromPositionAndRotation) {
  object.transform().set_position({1, 2, 3});
  // Not rotated: the view looks down -Z, so world +Z (the object's forward) becomes view -Z.
  expect_near(cam.world_to_camera_matrix(),
              rows({1, 0, 0, -1}, {0, 1, 0, -2}, {0, 0, -1, 3}, {0, 0, 0, 1}));

  // Ten metres up, pitched 90 degrees: looking straight down, the object's up is world +Z.
  object.transform().set_position({0, 10, 0});
  object.transform().set_euler_angles({90, 0, 0});
  const Matrix4x4 v = cam.world_to_camera_matrix();
  // The origin is ten units straight ahead, hence view z -10. The next two points move one unit
  // along world Z and X, and come out one unit up and one unit right.
  expect_near(multiply_point3x4(v, {0, 0, 0}), {0, 0, -10});
  expect_near(multiply_point3x4(v, {0, 0, 1}), {0, 1, -10});
  expect_near(multiply_point3x4(v, {1, 0, 0}), {1, 0, -10});
  expect_near(cam.camera_to_world_matrix() * v, kIdentityMatrix);

  // Scale on the way (a scaled parent) does not stretch the view.
  GameObject& parent = world.create("Rig");
  parent.transform().set_local_scale({2, 2, 2});
  object.set_parent(&parent, true);
  expect_near(cam.world_to_camera_matrix(), v);
}

// Field of view and clip planes stay at their defaults, so this pins those too: 60 degrees
// vertically, near 0.3, far 1000. The third row is -(far + near) / (far - near) and -2 * far *
// near / (far - near), giving -1000.3 / 999.7 and -600 / 999.7.
TEST_F(CameraFixture, PerspectiveProjectionAgainstHandValues) {
  cam.set_aspect(1.5f);
  const float f = 1.7320508f;  // 1 / tan(30 degrees)
  expect_near(cam.projection_matrix(), rows({f / 1.5f, 0, 0, 0}, {0, f, 0, 0},
                                            {0, 0, -1000.3f / 999.7f, -600.0f / 999.7f}, {0, 0, -1, 0}));
  // A point at the near plane's centre lands at depth -1; at the far plane +1.
  EXPECT_NEAR(multiply_point(cam.projection_matrix(), {0, 0, -0.3f}).z, -1, 1e-4);
  EXPECT_NEAR(multiply_point(cam.projection_matrix(), {0, 0, -1000}).z, 1, 1e-4);
}

// orthographic_size is half the view's height, so y scales by 1 / 5 = 0.2, and aspect 2 makes the
// half width 10 and x 0.1. Depth uses -2 / (21 - 1) = -0.1 and -(21 + 1) / (21 - 1) = -1.1, which
// takes z -1 to -1 and z -21 to 1.
TEST_F(CameraFixture, OrthographicProjectionAgainstHandValues) {
  cam.orthographic = true;
  cam.orthographic_size = 5;
  cam.near_clip_plane = 1;
  cam.far_clip_plane = 21;
  cam.set_aspect(2);
  expect_near(cam.projection_matrix(),
              rows({0.1f, 0, 0, 0}, {0, 0.2f, 0, 0}, {0, 0, -0.1f, -1.1f}, {0, 0, 0, 1}));
}

// The ratio comes from set_aspect if one was given, else from the target texture, else from the
// world's screen size.
TEST_F(CameraFixture, AspectComesFromTheTargetOrTheScreen) {
  EXPECT_NEAR(cam.aspect(), 1920.0f / 1080.0f, 1e-6);
  GraphicsState::of(world).screen_width = 1080;
  GraphicsState::of(world).screen_height = 2340;
  EXPECT_NEAR(cam.aspect(), 1080.0f / 2340.0f, 1e-6) << "a portrait screen";
  cam.target_texture = std::make_shared<RenderTexture>(512, 256, 16);
  EXPECT_EQ(cam.aspect(), 2.0f);
  EXPECT_EQ(cam.pixel_width(), 512);
  cam.set_aspect(1.25f);
  EXPECT_EQ(cam.aspect(), 1.25f) << "a set aspect wins";
  cam.reset_aspect();
  EXPECT_EQ(cam.aspect(), 2.0f);
}

TEST_F(CameraFixture, CustomMatricesHoldUntilReset) {
  cam.set_aspect(1);
  // Kept for comparison: the field of view changes while the custom matrix is in force, so the
  // reset has to compute anew and not bring this one back.
  const Matrix4x4 computed = cam.projection_matrix();
  const Matrix4x4 custom = perspective(20, 1, 1, 2);
  cam.set_projection_matrix(custom);
  cam.field_of_view = 90;  // ignored while the custom one is set
  EXPECT_EQ(cam.projection_matrix(), custom);
  EXPECT_TRUE(cam.has_custom_projection());
  cam.reset_projection_matrix();
  EXPECT_NE(cam.projection_matrix(), computed) << "back to the settings, with the new field of view";
  expect_near(cam.projection_matrix(), perspective(90, 1, 0.3f, 1000));

  const Matrix4x4 view = translate_matrix({0, 0, -7});
  cam.set_world_to_camera_matrix(view);
  object.transform().set_position({100, 0, 0});  // ignored too
  EXPECT_EQ(cam.world_to_camera_matrix(), view);
  cam.reset_world_to_camera_matrix();
  expect_near(multiply_point3x4(cam.world_to_camera_matrix(), {100, 0, 5}), {0, 0, -5});
}

// Depth comes back as a positive distance, although view space has it negative. Across the
// picture, -1 to 1 is rescaled by (v + 1) / 2, so the centre is 0.5 and the top edge 1.
TEST_F(CameraFixture, ViewportPointOfAPointInFront) {
  cam.set_aspect(1);
  expect_near(cam.world_to_viewport_point({0, 0, 10}), {0.5f, 0.5f, 10});
  // 45 degrees up at fov 90 is the top edge.
  cam.field_of_view = 90;
  expect_near(cam.world_to_viewport_point({0, 10, 10}), {0.5f, 1.0f, 10});
}

// The mirrored view of a water surface: the camera's view times the plane's reflection, and
// an oblique near plane lying on the water.
TEST(Rendering, MirroredCameraOverWater) {
  World world;
  GameObject& main_object = world.create("Main Camera");
  Camera& main = main_object.add<Camera>();
  main.set_aspect(16.0f / 9.0f);
  main_object.transform().set_position({0, 10, -10});
  main_object.transform().set_rotation(look_rotation({0, -10, 10}));
  GameObject& mirror_object = world.create("Mirror camera");
  Camera& mirror = mirror_object.add<Camera>();

  const Vector3 p(0, 0, 0), n(0, 1, 0);
  const float offset = 0.1f;
  // Points on the plane satisfy dot(normal, point) + d = 0, so d = -0.1 puts it at y 0.1. The
  // reflection then maps y to 0.2 - y, and the main camera's height 10 to -9.8.
  const Matrix4x4 r = plane_reflection({n, -glm::dot(n, p) - offset});
  // The reflection stands on the right so that it acts on the world point first and the main view
  // second. It also reverses triangle winding, so a mirrored draw needs inverted culling.
  mirror.set_world_to_camera_matrix(main.world_to_camera_matrix() * r);
  // The mirrored viewpoint sits below the water by the height above the pushed-up plane.
  expect_near(multiply_point3x4(mirror.camera_to_world_matrix(), {0, 0, 0}), {0, -9.8f, -10});

  const Matrix4x4 v = mirror.world_to_camera_matrix();
  const Vector3 cp = multiply_point3x4(v, p + n * offset);
  const Vector3 cn = normalized(multiply_vector(v, n));
  // The plane must be in the mirror's view space, hence cp and cn. The last term is the eye's
  // signed distance from it: at y -9.8 the eye is 9.9 below the plane at 0.1, giving -9.9.
  const Vector4 clip(cn, -glm::dot(cp, cn));
  mirror.set_projection_matrix(oblique_projection(main.projection_matrix(), clip));

  auto depth = [&](const Vector3& world_point) {
    return multiply_point(mirror.projection_matrix(), multiply_point3x4(v, world_point)).z;
  };
  EXPECT_NEAR(depth({0, 0.1f, 3}), -1, 1e-3) << "the water line is the near plane";
  EXPECT_NEAR(depth({2, 0.1f, 6}), -1, 1e-3);
  EXPECT_GT(depth({0, 1.0f, 3}), -1) << "above the water: drawn in the reflection";
  EXPECT_LT(depth({0, -1.0f, 3}), -1) << "under the water: cut away";
}

// The record is a snapshot taken between the two callbacks. It must still show inverted culling
// and no target after the second callback has changed both.
TEST(Rendering, RenderRunsCallbacksAroundTheDrawAndRecordsIt) {
  World world;
  GameObject& object = world.create("Reflection");
  Camera& cam = object.add<Camera>();
  auto target = std::make_shared<RenderTexture>(256, 256, 16);
  std::vector<std::string> journal;
  cam.before_render.add([&](Camera& c) {
    journal.push_back("before");
    GraphicsState::of(c.world()).invert_culling = true;
  });
  cam.after_render.add([&](Camera& c) {
    journal.push_back("after");
    c.target_texture = target;
    GraphicsState::of(c.world()).invert_culling = false;
    c.render();  // asking again from its own callback is refused
  });
  cam.culling_mask = ~(1u << 4);
  cam.render();
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
  ASSERT_TRUE(cam.last_render().has_value());
  EXPECT_TRUE(cam.last_render()->invert_culling) << "the flip was in effect during the draw";
  EXPECT_FALSE(GraphicsState::of(world).invert_culling);
  EXPECT_EQ(cam.last_render()->culling_mask, ~(1u << 4));
  EXPECT_EQ(cam.last_render()->target, nullptr) << "the target is set only after this draw";
  EXPECT_EQ(cam.render_count(), 1);
  EXPECT_TRUE(world.log().contains("Recursive rendering"));
  EXPECT_EQ(Camera::current(), nullptr);
  // The refusal ends with the outer call, so this draw goes ahead and uses the texture assigned in
  // the previous after_render.
  cam.render();
  EXPECT_EQ(cam.last_render()->target, target);
}

// Lower depth draws first, and equal depths keep creation order, so main comes before also main.
// Cameras that are disabled or on an inactive object are left out whatever their depth.
TEST(Rendering, FramePassRendersEnabledCamerasByDepth) {
  World world;
  std::vector<std::string> order;
  auto make = [&](const char* name, float depth) -> Camera& {
    GameObject& o = world.create(name);
    Camera& c = o.add<Camera>();
    c.depth = depth;
    c.before_render.add([&order, name](Camera&) { order.emplace_back(name); });
    return c;
  };
  make("main", 0);
  make("reflection", -1);
  make("overlay", 2);
  make("disabled", 1).set_enabled(false);
  make("inactive", 1).game_object().set_active(false);
  make("also main", 0);
  Camera::render_all(world);
  EXPECT_EQ(order, (std::vector<std::string>{"reflection", "main", "also main", "overlay"}));
}

// Flips culling around its own camera's draws, as a mirror camera's helper does.
struct CullingFlip : Behaviour<CullingFlip> {
  std::vector<std::string>* journal = nullptr;
  int before_id = 0, after_id = 0;
  void on_late_update() override { journal->push_back("late"); }
  // The camera pointer is used unchecked, so the Camera must be on the object before this
  // component is enabled.
  void on_enable() override {
    Camera* cam = game_object().get<Camera>();
    // The callback holds this, so on_disable has to remove it before the component goes away.
    // journal is read only when the callback runs, which lets the test assign it after add.
    before_id = cam->before_render.add([this](Camera& c) {
      journal->push_back("render");
      GraphicsState::of(c.world()).invert_culling = true;
    });
    after_id = cam->after_render.add([](Camera& c) { GraphicsState::of(c.world()).invert_culling = false; });
  }
  void on_disable() override {
    if (Camera* cam = game_object().get<Camera>()) {
      cam->before_render.remove(before_id);
      cam->after_render.remove(after_id);
    }
  }
};

TEST(Rendering, EachFrameRendersTheCamerasAfterTheAfterFrameHooks) {
  std::vector<std::string> journal;
  World world;
  GameObject& o = world.create("Mirror camera");
  Camera& cam = o.add<Camera>();
  o.add<CullingFlip>().journal = &journal;
  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"late", "render"}));
  ASSERT_EQ(cam.render_count(), 1);
  EXPECT_TRUE(cam.last_render()->invert_culling);
  EXPECT_FALSE(GraphicsState::of(world).invert_culling) << "set back after the draw";
  EXPECT_EQ(cam.last_render()->frame, world.time().frame());

  cam.set_enabled(false);
  world.step();
  EXPECT_EQ(cam.render_count(), 1) << "a disabled camera is not drawn by the frame";

  // A camera destroyed by an earlier camera's callback is skipped.
  cam.set_enabled(true);
  GameObject& first = world.create("First");
  Camera& early = first.add<Camera>();
  early.depth = -5;
  // At depth -5 this camera draws first and destroys the other while the frame's pass is still
  // under way. After the step o and cam refer to destroyed objects, so the checks use only early
  // and a lookup by name.
  early.after_render.add([&](Camera&) { world.destroy_immediate(o); });
  world.step();
  EXPECT_EQ(early.render_count(), 1);
  EXPECT_EQ(world.find("Mirror camera"), nullptr);
}

// A camera has to be both enabled and tagged to count. The disabled one on A doesn't end the
// search, so B is found as soon as it has the tag.
TEST(Rendering, MainCameraIsTheFirstEnabledTaggedOne) {
  World world;
  EXPECT_EQ(Camera::main(world), nullptr);
  GameObject& a = world.create("A");
  a.set_tag("MainCamera");
  a.add<Camera>().set_enabled(false);
  GameObject& b = world.create("B");
  Camera& cb = b.add<Camera>();
  EXPECT_EQ(Camera::main(world), nullptr) << "untagged";
  b.set_tag("MainCamera");
  EXPECT_EQ(Camera::main(world), &cb);
}

// The callback belongs to the template's camera, so rendering the copy must leave calls at 0. The
// copy also drops the custom matrix and computes its projection from the settings it received.
TEST(Rendering, CopiedCameraKeepsSettingsButNotCallbacksOrCustomMatrices) {
  World world;
  GameObject& tpl = world.create_template("Cam");
  Camera& c = tpl.add<Camera>();
  c.field_of_view = 35;
  c.clear_flags = CameraClearFlags::SolidColor;
  c.set_projection_matrix(Matrix4x4(2.0f));
  int calls = 0;
  c.before_render.add([&](Camera&) { ++calls; });
  GameObject& copy = world.instantiate(tpl);
  Camera* cc = copy.get<Camera>();
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->field_of_view, 35);
  EXPECT_EQ(cc->clear_flags, CameraClearFlags::SolidColor);
  EXPECT_FALSE(cc->has_custom_projection());
  cc->render();
  EXPECT_EQ(calls, 0);
}

TEST(Rendering, RenderStateIsPerWorld) {
  {
    World world;
    RenderSettings::of(world).ambient_light = Color(1, 0, 0);
    GraphicsState::of(world).invert_culling = true;
    EXPECT_EQ(RenderSettings::of(world).ambient_light, Color(1, 0, 0));
  }
  // The first world is destroyed by now and this one may occupy the same address, so its state
  // must have gone with it and not turn up here.
  World fresh;
  EXPECT_EQ(RenderSettings::of(fresh).ambient_light, Color(0.212f, 0.227f, 0.259f, 1.0f));
  EXPECT_FALSE(GraphicsState::of(fresh).invert_culling);
}

TEST(Rendering, LightAndSkyboxAreComponents) {
  World world;
  GameObject& sun = world.create("Sun");
  Light& light = sun.add<Light>();
  light.type = LightType::Directional;
  light.color = Color(1, 0.9f, 0.8f);
  light.set_enabled(false);
  EXPECT_FALSE(light.is_active_and_enabled());
  GameObject& sky = world.create("Sky");
  auto mat = std::make_shared<Material>("Skybox/Procedural", "Sky");
  sky.add<Skybox>().material = mat;
  EXPECT_EQ(sky.get<Skybox>()->material, mat);
}

// Reading an unset property gives a neutral value and doesn't create the property. Since 0 is also
// a value one can set, has_float is what tells the two cases apart.
TEST(Materials, PropertiesAreNeutralUntilSet) {
  Material m("Water");
  EXPECT_EQ(m.get_float("_Alpha"), 0.0f);
  EXPECT_FALSE(m.has_float("_Alpha"));
  EXPECT_EQ(m.get_matrix("_ProjMatrix"), kIdentityMatrix);
  EXPECT_EQ(m.get_texture("_ReflectionTex"), nullptr);
  EXPECT_EQ(m.get_color("_Color"), Color::clear());
  EXPECT_EQ(m.main_texture_offset(), Vector2(0, 0));
  EXPECT_EQ(m.main_texture_scale(), Vector2(1, 1));

  m.set_float("_Alpha", 0.7f);
  m.set_float("_Alpha", 0.5f);
  const Matrix4x4 proj = translate_matrix({0.5f, 0.5f, 0.5f});
  m.set_matrix("_ProjMatrix", proj);
  auto tex = std::make_shared<RenderTexture>(512, 512, 16);
  m.set_texture("_ReflectionTex", tex);
  m.set_vector("_Wave", {1, 2, 3, 4});
  m.set_main_texture_offset({-0.2f, 0});
  EXPECT_EQ(m.get_float("_Alpha"), 0.5f);
  EXPECT_EQ(m.get_matrix("_ProjMatrix"), proj);
  EXPECT_EQ(m.get_texture("_ReflectionTex"), tex);
  EXPECT_EQ(m.get_vector("_Wave"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(m.get_texture_offset("_MainTex"), Vector2(-0.2f, 0));
  EXPECT_FALSE(m.has_texture("_MainTex")) << "an offset alone puts no texture there";
}

TEST(Materials, KeywordsAndTheSharedShaderDetailLimit) {
  auto shader = std::make_shared<Shader>(Shader{"Water", std::nullopt});
  Material a(shader, "a"), b(shader, "b");
  a.enable_keyword("_EMISSION");
  // Keywords form a set, not a count: after enabling twice, one disable clears it. Disabling one
  // that was never enabled changes nothing.
  a.enable_keyword("_EMISSION");
  EXPECT_TRUE(a.is_keyword_enabled("_EMISSION"));
  EXPECT_FALSE(b.is_keyword_enabled("_EMISSION"));
  a.disable_keyword("_EMISSION");
  a.disable_keyword("_NEVER_SET");
  EXPECT_FALSE(a.is_keyword_enabled("_EMISSION"));

  a.shader().maximum_detail_level = 250;
  EXPECT_EQ(b.shader().maximum_detail_level, 250) << "the limit belongs to the shader";

  Material copy = a;
  copy.set_float("_Alpha", 1);
  EXPECT_FALSE(a.has_float("_Alpha")) << "a copy has its own properties";
  EXPECT_EQ(&copy.shader(), &a.shader()) << "but the same shader";

  a.set_shader(nullptr);
  EXPECT_EQ(&a.shader(), shader.get()) << "an empty shader is refused";
}

TEST(RenderTextures, CreateChecksSizeAndDepth) {
  struct Case {
    int w, h, depth;
    bool ok;
  };
  // The sizes sit on the limits: 1 and 16384 pass, while 0, -1 and 16385 fail. Depths 0, 16 and 24
  // pass and 8 fails, even with a valid size.
  const std::vector<Case> cases = {
      {512, 512, 16, true}, {1, 1, 0, true},    {16384, 64, 24, true}, {0, 512, 16, false},
      {512, -1, 16, false}, {16385, 8, 16, false}, {512, 512, 8, false},
  };
  World world;  // for the log
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " depth " << c.depth);
    RenderTexture t(c.w, c.h, c.depth);
    EXPECT_EQ(t.create(), c.ok);
    EXPECT_EQ(t.is_created(), c.ok);
  }
}

// While the texture is created, set_size returns false and leaves the 512 in place. After release
// the same call succeeds.
TEST(RenderTextures, SizeIsFixedWhileCreated) {
  World world;
  RenderTexture t(512, 512, 16);
  t.name = "__MirrorReflection1";
  t.power_of_two = true;
  ASSERT_TRUE(t.create());
  EXPECT_TRUE(t.create()) << "creating twice is harmless";
  EXPECT_FALSE(t.set_size(256, 256));
  EXPECT_EQ(t.width(), 512);
  t.release();
  EXPECT_FALSE(t.is_created());
  EXPECT_TRUE(t.set_size(256, 256));
  EXPECT_EQ(t.width(), 256);
}

}  // namespace
