/*
 * Checks a water surface that renders the scene through a mirrored camera, and the on-screen panel
 * that tunes it. WaterScene supplies a world with a tagged main camera and builds surfaces whose
 * materials share one shader, which is where the detail level is read back. The reflection camera
 * and texture come into being as the world steps, so tests step before they look at either. The
 * texture is static state common to all surfaces, which is why several tests follow its lifetime
 * across surfaces and worlds. Tuning adds a light and the panel, whose control values flow on to
 * the light, the water material and the mirror.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/level/LevelSceneFixture.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Light.h"
#include "engine/render/Skybox.h"
#include "engine/text/ExactText.h"
#include "engine/ui/Overlay.h"
#include "level/FrameCount.h"
#include "level/MirrorReflection.h"
#include "level/ReflectionCameraControl.h"

using namespace engine;
using namespace level_test;
using game::MirrorReflection;

namespace {

// A main camera at height 10 looking along +Z over water at height 0.
struct WaterScene {
  World w;
  Camera* main = nullptr;
  // One shader for all surfaces of the scene, while water() gives each surface a new material. A
  // detail level set through any of them therefore shows up here.
  ShaderRef shader = std::make_shared<Shader>(Shader{"Water", std::nullopt});

  WaterScene() {
    GameObject& eye = w.create("Main Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position({0, 10, 0});
    main = &eye.add<Camera>();
  }
  // The renderer and its material are in place before the mirror component is added. `fill` runs
  // last inside the builder, so a case can set fields such as alpha before the world takes its
  // first step.
  MirrorReflection& water(const std::string& name, const Vector3& at = Vector3(0.0f),
                          const std::function<void(MirrorReflection&)>& fill = nullptr) {
    MirrorReflection* m = nullptr;
    built(w, name, [&](GameObject& g) {
      g.transform().set_position(at);
      g.add<MeshRenderer>().set_shared_material(std::make_shared<Material>(shader, name + " surface"));
      m = &g.add<MirrorReflection>();
      if (fill) fill(*m);
    });
    return *m;
  }
  // Returns the shared material itself, so a test sees the values the reflection wrote. The
  // surface must have a MeshRenderer with a material, as those from water() do, because nothing
  // here checks for null.
  static Material& material_of(MirrorReflection& m) { return *m.game_object().get<MeshRenderer>()->shared_material(); }
};

// ---- detail level and transparency --------------------------------------------------------------

TEST(MirrorReflection, DetailLevelFollowsTheSwitchAndTheTransparencyBeforeItIsClamped) {
  struct Case {
    bool on;
    float alpha;
    int level;
    float clamped;
  };
  // The level is 200 with the reflection on and 100 with it off, plus 50 when alpha is below 1. So
  // -0.2 switched on gives 200 + 50 = 250 while alpha itself ends at 0, and 1.5 switched off gives
  // 100 with alpha cut to 1.
  const std::vector<Case> cases = {
      {true, 1.5f, 200, 1.0f}, {true, -0.2f, 250, 0.0f}, {true, 1.0f, 200, 1.0f},   {true, 0.5f, 250, 0.5f},
      {false, 1.5f, 100, 1.0f}, {false, -0.2f, 150, 0.0f}, {false, 0.7f, 150, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::of(c.on) + " " + text::of(c.alpha));
    WaterScene s;
    MirrorReflection& m = s.water("Water", Vector3(0.0f), [&](MirrorReflection& r) {
      r.enableMirrorReflection = c.on;
      r.alpha = c.alpha;
    });
    s.w.step();
    EXPECT_EQ(s.shader->maximum_detail_level, c.level);
    EXPECT_EQ(m.alpha, c.clamped);
    EXPECT_EQ(WaterScene::material_of(m).get_float("_Alpha"), c.clamped);
  }
}

TEST(MirrorReflection, SwitchedOffItDropsTheLevelAtOnceAndLeavesTheReflectionCameraAlone) {
  WaterScene s;
  MirrorReflection& m = s.water("Water");
  s.w.step();
  Camera* reflection = m.m_ReflectionCamera.get();
  ASSERT_NE(reflection, nullptr);
  const Matrix4x4 view = reflection->world_to_camera_matrix();
  m.enableMirrorReflection = false;
  // Moves the main camera so that a reflection still being updated would get a different view
  // matrix. Without the move the comparison below would pass either way.
  s.main->transform().set_position({0, 20, 0});
  s.w.step();
  // 100 and not 150, because the alpha left at its default counts as opaque.
  EXPECT_EQ(s.shader->maximum_detail_level, 100);
  EXPECT_EQ(m.m_ReflectionCamera.get(), reflection) << "kept";
  EXPECT_EQ(reflection->world_to_camera_matrix(), view) << "no longer updated";
}

// ---- the mirrored view --------------------------------------------------------------------------

TEST(MirrorReflection, ACameraAtTenOverWaterAtZeroSeesFromMinusNinePointEight) {
  WaterScene s;
  MirrorReflection& m = s.water("Water");
  // Pitch and yaw are set to show that turning the main camera does not shift the mirrored eye,
  // which depends on its position and the plane alone.
  s.main->transform().set_euler_angles({20, 30, 0});
  s.w.step();
  Camera& reflection = *m.m_ReflectionCamera;
  // The plane lies at 0.1, pushed up the normal by the clip-plane offset: 0.1 - (10 - 0.1).
  const Vector3 eye = multiply_point3x4(reflection.camera_to_world_matrix(), Vector3(0.0f));
  EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
  EXPECT_NEAR(eye.y, -9.8f, 1e-4f);
  EXPECT_NEAR(eye.z, 0.0f, 1e-4f);
  // The object itself is left at the main camera, turned to its yaw and roll.
  EXPECT_EQ(reflection.transform().position(), s.main->transform().position());
  // The pitch of 20 is dropped from the object's own rotation and the yaw of 30 kept. The mirrored
  // view lives in the camera's matrices, so the transform must not be read as the place it renders
  // from.
  EXPECT_NEAR(reflection.transform().euler_angles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(reflection.transform().euler_angles().y, 30.0f, 1e-3f);
  // One below the main camera, so the reflection is drawn before the view that uses it.
  EXPECT_EQ(reflection.depth, s.main->depth - 1.0f);
  EXPECT_EQ(reflection.field_of_view, s.main->field_of_view);
}

TEST(MirrorReflection, TheNearPlaneIsTiltedOntoTheWaterAsAHandComputationSays) {
  WaterScene s;
  MirrorReflection& m = s.water("Water");
  s.w.step();
  const Matrix4x4 p = s.main->projection_matrix();
  const Matrix4x4 oblique = m.m_ReflectionCamera->projection_matrix();
  // Looking along +Z from height 10, the mirrored view space has y = -y_world - 9.8, so the
  // water plane y_world = 0.1 is C = (0, -1, 0, -9.9). With f = cot(fov / 2), far plane F, the
  // inverse projection takes (0, sgn(-1), 1, 1) to q = (0, -1/f, -1, 1/F); C.q = 1/f - 9.9/F,
  // and the third row becomes 2C / (C.q) minus the fourth row (0, 0, -1, 0).
  const float f = 1.0f / std::tan(30.0f * kDeg2Rad);
  const float far_plane = s.main->far_clip_plane;
  const float cq = 1.0f / f - 9.9f / far_plane;
  // With a far plane of 1000, for example, 1/f is 0.5774 and cq is 0.5774 - 0.0099 = 0.5675, which
  // makes the row about (0, -3.52, 1, -34.9). The 1 is left over from subtracting the fourth row's
  // -1.
  const Vector4 expected_row2{0.0f, -2.0f / cq, 1.0f, -19.8f / cq};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("column " + std::to_string(i));
    // The tolerance grows with the entry: an expected value near -35 is allowed about 0.035, while
    // entries up to 1 in size get 0.001.
    EXPECT_NEAR(row(oblique, 2)[i], expected_row2[i], 1e-3f * std::max(1.0f, std::abs(expected_row2[i])));
    // The other three rows must match the main camera's. They decide where a point lands on
    // screen, so the tilt may change depth alone, or the reflection would no longer line up with
    // the water.
    for (int r : {0, 1, 3}) EXPECT_FLOAT_EQ(row(oblique, r)[i], row(p, r)[i]);
  }
}

TEST(MirrorReflection, TheWaterMaterialGetsTheTextureAndAProjectionOntoIt) {
  WaterScene s;
  MirrorReflection& m = s.water("Water");
  s.w.step();
  Material& mat = WaterScene::material_of(m);
  EXPECT_EQ(mat.get_texture("_ReflectionTex"), MirrorReflection::m_ReflectionTexture.get());
  // A point on the water lands where the main camera sees it, in 0..1 texture coordinates.
  const Vector3 point{3, 0, 25};
  const Vector3 seen = s.main->world_to_viewport_point(point);
  // The surface stands unrotated at the origin, so the point has the same coordinates in its space
  // and in the world.
  const Vector3 uv = multiply_point(mat.get_matrix("_ProjMatrix"), point);
  EXPECT_NEAR(uv.x, seen.x, 1e-4f);
  EXPECT_NEAR(uv.y, seen.y, 1e-4f);
}

// ---- reflection objects -------------------------------------------------------------------------

TEST(MirrorReflection, TwoSurfacesShareOneTextureThatDisablingEitherDestroys) {
  // `a` is built first and its id names the texture, which shows that the first surface made it
  // and the second took it over.
  WaterScene s;
  MirrorReflection& a = s.water("Lake");
  MirrorReflection& b = s.water("Pool", {50, 0, 0});
  s.w.step();
  const RenderTextureRef shared = MirrorReflection::m_ReflectionTexture.get();
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->name, "__MirrorReflection" + text::of(a.instance_id()));
  EXPECT_EQ(shared->width(), 512);
  EXPECT_EQ(shared->height(), 512);
  EXPECT_EQ(shared->depth, 16);
  EXPECT_TRUE(shared->power_of_two);
  EXPECT_TRUE(shared->dont_save);
  EXPECT_TRUE(shared->is_created());
  EXPECT_EQ(WaterScene::material_of(a).get_texture("_ReflectionTex"), shared);
  EXPECT_EQ(WaterScene::material_of(b).get_texture("_ReflectionTex"), shared);

  b.set_enabled(false);
  EXPECT_FALSE(MirrorReflection::m_ReflectionTexture.get()) << "gone for both";
  // The local reference still holds the texture object, so it can be asked whether its storage was
  // released.
  EXPECT_FALSE(shared->is_created());
  // `a` is still enabled, so the next step makes a new texture and puts it into a's material.
  // Without that the material would keep pointing at the released one.
  s.w.step();
  const RenderTextureRef again = MirrorReflection::m_ReflectionTexture.get();
  ASSERT_TRUE(again);
  EXPECT_NE(again, shared);
  EXPECT_EQ(WaterScene::material_of(a).get_texture("_ReflectionTex"), again);
}

TEST(MirrorReflection, TheSharedTextureDoesNotOutliveItsWorld) {
  auto first = std::make_unique<WaterScene>();
  first->water("Water");
  first->w.step();
  ASSERT_TRUE(MirrorReflection::m_ReflectionTexture.get());
  // The first scene is still alive here, so it is the making of a second world that empties the
  // static reference, not the destruction of the first.
  World next;
  EXPECT_FALSE(MirrorReflection::m_ReflectionTexture.get()) << "a new world starts without it";
}

TEST(MirrorReflection, TheHiddenCameraIsNamedFromTheIdsRendersFirstAndGoesWithItsSurface) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject& water, MirrorReflection&)> end;
  };
  // Three ways for a surface to go. The destroyed case steps the world once more before the
  // checks, while the other two must have cleaned up by the time the call returns.
  const std::vector<Case> cases = {
      {"disabled", [](World&, GameObject&, MirrorReflection& m) { m.set_enabled(false); }},
      {"deactivated", [](World&, GameObject& g, MirrorReflection&) { g.set_active(false); }},
      {"destroyed", [](World& w, GameObject& g, MirrorReflection&) { w.destroy(g); w.step(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaterScene s;
    auto sky = std::make_shared<Material>("Skybox", "Sky");
    s.main->game_object().add<Skybox>().material = sky;
    // A depth other than the default shows that the reflection's depth is derived from it: 2 - 1 =
    // 1.
    s.main->depth = 2.0f;
    MirrorReflection& m = s.water("Water", Vector3(0.0f), [](MirrorReflection& r) { r.m_ReflectLayers = 0b110011u; });
    s.w.step();
    const std::string name = "Mirror Refl Camera id" + text::of(m.instance_id()) + " for " +
                             text::of(s.main->instance_id());
    GameObject* holder = s.w.find(name);
    ASSERT_NE(holder, nullptr);
    Camera& reflection = *holder->get<Camera>();
    EXPECT_EQ(&reflection, m.m_ReflectionCamera.get());
    EXPECT_NE(holder->get<game::ReflectionCameraControl>(), nullptr);
    EXPECT_EQ(reflection.depth, 1.0f);
    EXPECT_EQ(Camera::all(s.w).front(), &reflection) << "renders before the camera it mirrors";
    // Bit 4, the water layer, is cleared from the requested mask: 0b110011 becomes 0b100011. A
    // surface visible to its own reflection camera would be drawn into the texture it displays.
    EXPECT_EQ(reflection.culling_mask, 0b100011u) << "never the water layer";
    EXPECT_EQ(holder->get<Skybox>()->material, sky);
    ASSERT_TRUE(reflection.last_render().has_value());
    EXPECT_TRUE(reflection.last_render()->invert_culling) << "faces swapped while it renders";
    EXPECT_FALSE(s.main->last_render()->invert_culling);
    // The swap has to be undone after the reflection has rendered, since the main camera draws in
    // the same world and needs its faces the right way round.
    EXPECT_FALSE(GraphicsState::of(s.w).invert_culling);
    EXPECT_EQ(reflection.target_texture, MirrorReflection::m_ReflectionTexture.get());
    // The texture is already assigned after the first step, but the record of the last render
    // shows it as target only from the second on.
    s.w.step();
    EXPECT_EQ(reflection.last_render()->target, MirrorReflection::m_ReflectionTexture.get())
        << "draws into the shared texture after its first render";

    GameObject& water = m.game_object();
    c.end(s.w, water, m);
    // Looked up by name, because `holder` and `reflection` may refer to destroyed objects by now.
    EXPECT_EQ(s.w.find(name), nullptr);
    EXPECT_FALSE(MirrorReflection::m_ReflectionTexture.get());
  }
}

TEST(MirrorReflection, CopiesTheMirroredCamerasSettingsAndSkyEachFrame) {
  WaterScene s;
  MirrorReflection& m = s.water("Water");
  s.main->clear_flags = CameraClearFlags::Skybox;  // with no sky of its own
  s.main->near_clip_plane = 0.5f;
  s.main->far_clip_plane = 300.0f;
  s.main->field_of_view = 45.0f;
  s.main->set_aspect(2.0f);
  s.w.step();
  Camera& r = *m.m_ReflectionCamera;
  // The reflection camera carries a Skybox component even when the main camera has none. It is
  // then disabled rather than missing.
  EXPECT_FALSE(r.game_object().get<Skybox>()->enabled());
  EXPECT_EQ(r.near_clip_plane, 0.5f);
  EXPECT_EQ(r.far_clip_plane, 300.0f);
  EXPECT_EQ(r.field_of_view, 45.0f);
  EXPECT_EQ(r.aspect(), 2.0f);
  // Changed after the reflection camera exists, so the checks below prove that settings are copied
  // again on a later frame and not just at creation. `r` stays valid because the same camera is
  // reused.
  s.main->clear_flags = CameraClearFlags::SolidColor;
  s.main->background_color = Color(1, 0, 0, 1);
  s.main->orthographic = true;
  s.main->orthographic_size = 7.0f;
  s.w.step();
  EXPECT_EQ(r.clear_flags, CameraClearFlags::SolidColor);
  EXPECT_EQ(r.background_color, Color(1, 0, 0, 1));
  EXPECT_TRUE(r.orthographic);
  EXPECT_EQ(r.orthographic_size, 7.0f);
}

// ---- tuning overlay -----------------------------------------------------------------------------

struct Tuning {
  WaterScene s;
  MirrorReflection* mirror = nullptr;
  Light* light = nullptr;
  MaterialRef ocean;
  game::FrameCount* panel = nullptr;

  Tuning() {
    // The water is made before the panel, because the panel looks for a mirror when it is created.
    // The light and the material are handed to it below.
    mirror = &s.water("Water");
    ocean = mirror->game_object().get<MeshRenderer>()->shared_material();
    light = &s.w.create("Sun").add<Light>();
    light->color = Color(0.9f, 0.8f, 0.7f, 1.0f);
    built(s.w, "Panel", [&](GameObject& g) {
      panel = &g.add<game::FrameCount>();
      panel->directLight = light;
      panel->oceanMat = ocean;
    });
  }
  // One entry for each overlay call in drawing order, with an empty string for a control, so
  // positions here match the indices into calls(). The const_cast is needed because Overlay::of
  // takes a non-const world; nothing is changed through it.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& call : Overlay::of(const_cast<World&>(s.w)).calls()) out.push_back(call.text);
    return out;
  }
};

TEST(TuningOverlay, DrawsItsPanelTopToBottomWithTheFrameRate) {
  Tuning t;
  EXPECT_EQ(t.panel->mirrorReflection.get(), t.mirror) << "found when created";
  t.s.w.run_for(1.0 + 1.0 / 60.0);  // the count began in the first frame
  EXPECT_EQ(t.panel->frameCount, 60.0f);
  // One more frame, so that the calls read below were drawn with the finished count.
  t.s.w.step();
  const std::vector<std::string> expected = {
      "frame:60", "press w,s,a,d to move.", "press UpArrow,LeftArrow,RightArrow,DownArrow to rotate.",
      "light red", "", "light green", "", "light blue", "", "Shore line intensity:", "", "alpha:", "",
      "Mirror reflection", "Reflection intensity:", ""};
  EXPECT_EQ(t.texts(), expected);
  const auto& calls = Overlay::of(t.s.w).calls();
  EXPECT_EQ(calls[0].style.font_size, 25);
  EXPECT_EQ(calls[0].style.text_color, Color::white());
  using K = Overlay::Kind;
  // `call` counts labels as well as controls: call 3 is the label "light red" and call 4 its bar.
  struct Bar {
    std::size_t call;
    float value, size, low, high;
  };
  for (const Bar& b : {Bar{4, 0.9f, 0.1f, 0, 1}, Bar{6, 0.8f, 0.1f, 0, 1}, Bar{8, 0.7f, 0.1f, 0, 1},
                       Bar{10, 4.8f, 0.2f, 0, 5}, Bar{12, 0.7f, 0.1f, 0, 1}, Bar{15, 0.3f, 0.1f, 0, 1}}) {
    SCOPED_TRACE("call " + std::to_string(b.call));
    ASSERT_EQ(calls[b.call].kind, K::HorizontalScrollbar);
    EXPECT_FLOAT_EQ(calls[b.call].value, b.value);
    EXPECT_EQ(calls[b.call].size, b.size);
    EXPECT_EQ(calls[b.call].min, b.low);
    EXPECT_EQ(calls[b.call].max, b.high);
    EXPECT_EQ(calls[b.call].rect.z, 200.0f);
  }
  EXPECT_EQ(calls[13].kind, K::Toggle);
  EXPECT_TRUE(calls[13].on);
  EXPECT_EQ(t.ocean->get_float("_ShoreLineIntensity"), 4.8f);
  EXPECT_EQ(t.ocean->get_float("_ReflectionIntensity"), 0.3f);
  // The panel's 0.7 replaces the alpha the mirror had, and being below 1 it moves the level from
  // 200 to 250.
  EXPECT_EQ(t.mirror->alpha, 0.7f) << "the panel's transparency";
  EXPECT_EQ(t.s.shader->maximum_detail_level, 250);
}

TEST(TuningOverlay, WhatThePlayerSetsReachesTheLightTheWaterAndTheReflection) {
  Tuning t;
  t.s.w.step();
  Overlay& o = Overlay::of(t.s.w);
  // These indices count controls alone, unlike those into calls(): the shore line bar is control 3
  // here but call 10 in the drawing list. The toggle is control 5 and takes 0 for off.
  o.set_control_value(0, 0.2f);  // light red
  o.set_control_value(3, 2.5f);  // shore line
  o.set_control_value(4, 1.0f);  // alpha
  o.set_control_value(5, 0.0f);  // reflection off
  // The values travel from the overlay through the panel to the light, the material and the
  // mirror, and two frames give them time to arrive.
  t.s.w.run_frames(2);
  EXPECT_FLOAT_EQ(t.light->color.r, 0.2f);
  EXPECT_EQ(t.ocean->get_float("_ShoreLineIntensity"), 2.5f);
  EXPECT_EQ(t.mirror->alpha, 1.0f);
  EXPECT_FALSE(t.mirror->enableMirrorReflection);
  // Off gives 100, and an alpha of exactly 1 adds nothing.
  EXPECT_EQ(t.s.shader->maximum_detail_level, 100);
  const auto texts = t.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Reflection intensity:"), 0) << "shown only with the reflection on";
}

}  // namespace

namespace {

TEST(TuningOverlay, ARateOverNoTimeIsRefusedAndTheLastReadingStays) {
  // Zero and a negative interval are both refused. The message must appear once in 30 frames, not
  // once per frame, and the preset count of 42 must still be drawn. This world has no light, water
  // or mirror, so the panel also has to draw without them.
  for (float interval : {0.0f, -1.0f}) {
    SCOPED_TRACE(interval);
    World w;
    built(w, "Panel", [&](GameObject& g) {
      auto& p = g.add<game::FrameCount>();
      p.intevalTime = interval;
      p.frameCount = 42.0f;
    });
    w.run_frames(30);
    EXPECT_EQ(w.log().count("FrameCount on 'Panel': intevalTime must be above 0"), 1u);
    EXPECT_EQ(Overlay::of(w).calls().front().text, "frame:42");
  }
}

}  // namespace

namespace {

TEST(MirrorReflection, ACopiedSurfaceMakesAReflectionCameraOfItsOwn) {
  WaterScene s;
  MirrorReflection& m = s.water("Water");
  // Stepped before copying, so the original already holds a reflection camera. If the copy kept
  // using that one, two surfaces would steer a single camera.
  s.w.step();
  GameObject& copy = s.w.instantiate(m.game_object(), Vector3(30, 0, 0), kIdentityRotation);
  auto* copied = copy.get<MirrorReflection>();
  s.w.step();
  ASSERT_NE(copied->m_ReflectionCamera.get(), nullptr);
  EXPECT_NE(copied->m_ReflectionCamera.get(), m.m_ReflectionCamera.get());
  EXPECT_NE(s.w.find("Mirror Refl Camera id" + text::of(copied->instance_id()) + " for " +
                     text::of(s.main->instance_id())),
            nullptr);
}

}  // namespace
