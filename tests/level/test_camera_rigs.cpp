/*
 * Checks the cameras of a level: the follow camera's placement, zones that change a camera while a
 * body is inside them, and mirrors switched by name. The zone tests slide box bodies through a 4 m
 * trigger at a steady 5 m/s, so the moments of entry and exit can be worked out beforehand. Their
 * checks are placed between those moments, and a change of size, speed or start position shifts
 * the times they rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/LevelSceneFixture.h"
#include "engine/core/World.h"
#include "engine/registry/Target.h"
#include "engine/render/Camera.h"
#include "level/CarCamTriger.h"
#include "level/FollowCamera.h"
#include "level/ForkLifterCamTriger.h"
#include "level/Mirrors.h"
#include "level/turncameraon.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/FogAndSmokeFilter.h"

using namespace engine;
using namespace level_test;

namespace {

void expect_near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// ---- follow camera ------------------------------------------------------------------------------

TEST(FollowCamera, KeepsItsOffsetInTheTargetsAxesOrTheWorldsAndLooksOrTurnsWithIt) {
  struct Case {
    const char* name;
    Space space;
    bool look_at;
    Vector3 position;
  };
  // The target stands at (10, 0, 0), turned a quarter about Y and scaled 2: its own axes take
  // the offset (0, 2, -4) to (-8, 4, 0).
  const std::vector<Case> cases = {
      {"own axes, looking", Space::Self, true, {2, 4, 0}},
      {"own axes, turned with it", Space::Self, false, {2, 4, 0}},
      {"world axes, looking", Space::World, true, {10, 2, -4}},
      {"world axes, turned with it", Space::World, false, {10, 2, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& target = w.create("Target");
    target.transform().set_position({10, 0, 0});
    target.transform().set_euler_angles({0, 90, 0});
    // The scale must show in the result: the offset's 4 back becomes 8 along the target's axes and
    // stays 4 along the world's.
    target.transform().set_local_scale(Vector3(2.0f));
    GameObject& cam = w.create("Camera");
    auto& follow = cam.add<game::FollowCamera>();
    follow.target = &target;
    follow.offsetPosition = {0, 2, -4};
    follow.offsetPositionSpace = c.space;
    follow.lookAt = c.look_at;
    w.step();
    expect_near(cam.transform().position(), c.position);
    if (c.look_at)
      expect_near(cam.transform().forward(), normalized(Vector3(10, 0, 0) - c.position));
    else
      EXPECT_LT(angle(cam.transform().rotation(), target.transform().rotation()), 1e-2f);
    // It follows every frame.
    target.transform().translate({0, 0, 5});
    w.step();
    // Turn and scale are unchanged, so the camera shifts by the target's own 5 m, for example from
    // (2, 4, 0) to (2, 4, 5).
    expect_near(cam.transform().position(), c.position + Vector3(0, 0, 5));
  }
}

TEST(FollowCamera, WithoutATargetWarnsEveryFrameAndStaysPut) {
  World w;
  GameObject& target = w.create("Target");
  GameObject& cam = w.create("Camera");
  auto& follow = cam.add<game::FollowCamera>();
  follow.target = &target;
  follow.offsetPosition = {0, 3, 0};
  w.step();
  const Vector3 last = cam.transform().position();
  w.destroy(target);
  w.run_frames(6);
  EXPECT_EQ(cam.transform().position(), last);
  // Six frames give five warnings: the target still counts as present in the frame that carries
  // out its destruction.
  EXPECT_EQ(w.log().count("Missing target ref !"), 5u) << "one a frame once the target is gone";
  EXPECT_EQ(w.log().lines().back().context.instance_id, follow.instance_id());
}

// ---- zones --------------------------------------------------------------------------------------

TEST(CameraZones, CloseUpZonePullsTheCarCameraInForThePlayerAndSetsTheFarValuesOnLeaving) {
  World w;
  ground(w);
  platform::CarCamera& carcam = platform::CarCamera::make(w);
  carcam.distance = 10.0f;  // not what leaving sets
  carcam.height = 5.0f;
  // The box spans x from -2 to 2. A 1 m body starting at -4 has its front at -3.5, so it enters
  // after 1.5 / 5 = 0.3 s, and its rear leaves after 6.5 / 5 = 1.3 s.
  trigger<game::CarCamTriger>(w, "CloseUp", {0, 1, 0}, [&](auto& t) { t.carcam = &carcam; }, {4, 2, 4});
  vehicle(w, "Traffic", "Untagged", {-4, 0, 0}, {5, 0, 0});
  // Two seconds take the untagged body from -4 to 6, right through the zone, before the player's
  // car is made.
  w.run_for(2.0);
  EXPECT_EQ(carcam.distance, 10.0f);
  EXPECT_EQ(carcam.height, 5.0f);

  vehicle(w, "Car", "Player", {-4, 0, 0}, {5, 0, 0});  // inside from 0.3 s to 1.3 s
  // The car is at x = 0 after this run and at x = 5 after the next.
  w.run_for(0.8);
  EXPECT_EQ(carcam.distance, 6.0f);
  EXPECT_EQ(carcam.height, 2.7f);
  w.run_for(1.0);
  EXPECT_EQ(carcam.distance, 8.0f);
  EXPECT_EQ(carcam.height, 3.5f);
}

TEST(CameraZones, FogSwitchGoesBackOnWhenTheFirstOfTwoLeaves) {
  World w;
  ground(w);
  GameObject& cam = w.create("FogCamera");
  auto& fog = cam.add<platform::FogAndSmokeFilter>();
  trigger<game::turncameraon>(w, "NoFog", {0, 1, 0}, [&](auto& t) { t.camera_fog = &cam; }, {4, 2, 4});
  vehicle(w, "A", "Untagged", {-4, 0, 0}, {5, 0, 0});     // inside from 0.3 s to 1.3 s
  // Its lane covers z 0.7 to 1.7, clear of A's -0.5 to 0.5 and still within the zone, which ends
  // at 2.
  vehicle(w, "B", "Player", {-6, 0, 1.2f}, {5, 0, 0});    // from 0.7 s to 1.7 s
  run_to_real(w, 0.5);
  // A is untagged, yet the fog goes off: this zone does not wait for the player as the close-up
  // zone does.
  EXPECT_FALSE(fog.is_on());
  run_to_real(w, 1.0);
  EXPECT_FALSE(fog.is_on());
  run_to_real(w, 1.5);
  EXPECT_TRUE(fog.is_on()) << "the first to leave switches it on, with B still inside";
  run_to_real(w, 2.0);
  EXPECT_TRUE(fog.is_on());
}

TEST(CameraZones, ForkliftCameraShowsWhileThePlayerIsAtTheWorkPlace) {
  World w;
  ground(w);
  GameObject& mini = w.create("MiniCam");
  mini.set_active(false);
  trigger<game::ForkLifterCamTriger>(w, "WorkPlace", {0, 1, 0}, [&](auto& t) { t.miniCam = &mini; }, {4, 2, 4});
  vehicle(w, "Traffic", "Untagged", {-4, 0, 0}, {5, 0, 0});
  run_to_real(w, 0.8);
  EXPECT_FALSE(mini.active_self());
  vehicle(w, "Forklift", "Player", {-4, 0, 0}, {5, 0, 0});
  // This car starts at 0.8 s, so it is inside from 1.1 s to 2.1 s. The checks at 1.6 s and 2.5 s
  // fall in the middle and after the end.
  run_to_real(w, 1.6);
  EXPECT_TRUE(mini.active_self());
  run_to_real(w, 2.5);
  EXPECT_FALSE(mini.active_self());
}

// ---- mirrors ------------------------------------------------------------------------------------

TEST(Mirrors, ControlsSwitchTheBackMirrorAndBothSideMirrorsByName) {
  struct Case {
    std::vector<const char*> calls;
    bool left, right, back;
  };
  // The last two cases turn both groups on and then one off, which shows that an Off call leaves
  // the other group alone.
  const std::vector<Case> cases = {
      {{"CameraOnBack"}, false, false, true},
      {{"CameraOnSide"}, true, true, false},
      {{"CameraOnBack", "CameraOnSide", "CameraOffBack"}, true, true, false},
      {{"CameraOnBack", "CameraOnSide", "CameraOffSide"}, false, false, true},
  };
  for (const Case& c : cases) {
    World w;
    GameObject& holder = w.create("Car");
    auto& mirrors = holder.add<game::Mirrors>();
    Camera* cams[3];
    const char* names[3] = {"leftMirror", "rightMirror", "backMirror"};
    for (int i = 0; i < 3; ++i) {
      GameObject& m = w.create(names[i], &holder);
      cams[i] = &m.add<Camera>();
      cams[i]->set_enabled(false);
    }
    mirrors.leftMirror = &cams[0]->game_object();
    mirrors.rightMirror = &cams[1]->game_object();
    mirrors.backMirror = &cams[2]->game_object();
    // The calls go through the registry by their text names, so a method that is renamed or not
    // registered fails here and not at compile time.
    const auto target = Target::on(holder, "Mirrors");
    ASSERT_TRUE(target.has_value());
    std::string trace;
    for (const char* call : c.calls) {
      trace += std::string(call) + " ";
      EXPECT_TRUE(target->call(call));
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(cams[0]->enabled(), c.left);
    EXPECT_EQ(cams[1]->enabled(), c.right);
    EXPECT_EQ(cams[2]->enabled(), c.back);
  }
}

}  // namespace
