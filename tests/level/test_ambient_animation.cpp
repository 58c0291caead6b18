/*
 * Runs the level's ambient effects in small worlds and checks which clock drives them: the day
 * cycle, scrolling textures and runway lights stand still at time scale 0, while a spin and a
 * looping fill go on in real time. The helpers let fields and starting states be set before the
 * components' hooks run, through built or on an object activated later. A test then steps its own
 * World and reads the outcome from the renderers, materials and lights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/level/LevelSceneFixture.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/math/Gradient.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Graphic.h"
#include "frontend/Rotate.h"
#include "level/DayNightManager.h"
#include "level/LightAnimation.h"
#include "level/OnOff.h"
#include "level/RunWay_Lights_Handler.h"
#include "level/SciFiOffSet.h"
#include "level/TextureOffSet.h"
#include "level/WaterFall_Texture.h"

using namespace engine;
using namespace level_test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// ---- day and night ------------------------------------------------------------------------------

struct Sky {
  game::DayNightManager* cycle = nullptr;
  GameObject* stars = nullptr;
  GameObject* clouds = nullptr;
  Light* sun = nullptr;
  MaterialRef city;
};

// The plain pointers lead into the world, so the result must not be used after it is gone. Speed
// is in hours per second, and 0 holds the hour.
Sky sky(World& w, float speed, float start_hour = 3.0f) {
  Sky s;
  s.stars = &w.create("Stars");
  s.clouds = &w.create("Clouds");
  s.sun = &w.create("Sun").add<Light>();
  s.sun->type = LightType::Directional;
  s.city = std::make_shared<Material>("Buildings", "City");
  built(w, "DayNight", [&](GameObject& g) {
    auto& d = g.add<game::DayNightManager>();
    d.TimeOfDay = start_hour;  // the cycle starts at 10 whatever the scene says
    d.TimeSpeed = speed;
    // A plain ramp turns the colour into a reading of the hour: the red channel equals the passed
    // share of the day, so noon gives 0.5. The directional ramp below does the same with blue.
    d.AmbientColor = Gradient({{Color::black(), 0.0f}, {Color::white(), 1.0f}}, {});
    d.DirectionalColor = Gradient({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {});
    d.Sun = s.sun;
    d.StarsFx = s.stars;
    d.CloudsFx = s.clouds;
    d.CityBuildings = s.city;
    s.cycle = &d;
  });
  return s;
}

// Night and day are not opposites here: before the first step stars and clouds are both off, and
// then neither this nor is_day holds. A test must check the one it means.
bool is_night(const Sky& s) {
  return s.stars->active_self() && !s.clouds->active_self() && s.city->is_keyword_enabled("_EMISSION");
}
bool is_day(const Sky& s) {
  return !s.stars->active_self() && s.clouds->active_self() && !s.city->is_keyword_enabled("_EMISSION");
}

// From 10 hours at one hour a second, 19 is passed after 9 s. The night then lasts 5 hours to
// midnight and 5 more to the morning, which makes the 10 s checked between the two turns.
TEST(DayNight, StartsAtTenAndTurnsToNightJustAfterNineSecondsAtOneHourASecond) {
  World w;
  Sky s = sky(w, 1.0f);
  EXPECT_EQ(s.cycle->TimeOfDay, 10.0f);
  EXPECT_FALSE(s.stars->active_self());
  EXPECT_FALSE(s.clouds->active_self());
  const double night = real_time_when(w, [&] { return is_night(s); });
  EXPECT_GT(night, 9.0);
  EXPECT_LT(night, 9.0 + 2 * kFrame);
  EXPECT_GT(s.cycle->TimeOfDay, 19.0f);
  const double day = real_time_when(w, [&] { return is_day(s); });
  EXPECT_NEAR(day - night, 10.0, 2 * kFrame) << "back at 5 hours";
  // A value under 5.1 shows that the clock wrapped at 24 and did not run on to 29.
  EXPECT_LT(s.cycle->TimeOfDay, 5.1f);
}

TEST(DayNight, DayRunsFromFiveToNineteenHoursBothIncludedAndLightsFollowTheHour) {
  struct Case {
    float hour;
    bool day;
    // The values follow sin((hour - 6) * 15 degrees): 5 hours gives sin(-15) = -0.26, 12 gives
    // sin(90) = 1 and 0 gives sin(-90) = -1.
    float sun_down;  // the sun's forward, downwards: 0 at the horizon, 1 overhead
  };
  const std::vector<Case> cases = {
      {4.99f, false, -0.26f}, {5.0f, true, -0.26f}, {6.0f, true, 0.0f},  {12.0f, true, 1.0f},
      {18.0f, true, 0.0f},    {19.0f, true, -0.26f}, {19.01f, false, -0.26f}, {0.0f, false, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + " h");
    World w;
    Sky s = sky(w, 0.0f);
    // Set after the build, since starting the cycle forces the hour to 10. With speed 0 the step
    // applies this hour without moving it off the 5 or 19 boundary.
    s.cycle->TimeOfDay = c.hour;
    w.step();
    EXPECT_EQ(is_day(s), c.day);
    EXPECT_EQ(is_night(s), !c.day);
    const float p = c.hour / 24.0f;
    EXPECT_NEAR(RenderSettings::of(w).ambient_light.r, p, 1e-4f);
    EXPECT_NEAR(s.sun->color.b, p, 1e-4f);
    EXPECT_NEAR(-s.sun->game_object().transform().forward().y, c.sun_down, 0.01f);
  }
}

// ---- time scale 0 -------------------------------------------------------------------------------

GameObject& textured(World& w, const std::string& name, const MaterialRef& shared) {
  GameObject& g = w.create(name);
  // Inactive until the caller activates it, so a component added later can get its speed before
  // its hooks run.
  g.set_active(false);
  g.add<MeshRenderer>().set_shared_material(shared);
  return g;
}

GameObject& runway(World& w, int lights, float delay) {
  return built(w, "Runway", [&](GameObject& g) {
    for (int i = 0; i < lights; ++i) {
      GameObject& light = w.create("Light" + std::to_string(i), &g);
      light.add<MeshRenderer>().set_enabled(false);
    }
    g.add<game::RunWay_Lights_Handler>().delay = delay;
  });
}

// "0123" for the children whose meshes show.
std::string lit(const GameObject& holder) {
  // Digits are child indexes, so a holder should have at most ten children, and each of them must
  // carry a MeshRenderer.
  std::string out;
  for (std::size_t i = 0; i < holder.child_count(); ++i)
    if (holder.child(i)->get<MeshRenderer>()->enabled()) out += std::to_string(i);
  return out;
}

TEST(AmbientAnimation, APausedGameFreezesTheCycleTexturesAndRunwayButNotSpinsOrALoopingFill) {
  World w;
  Sky s = sky(w, 1.0f);
  // One material under three renderers: material() gives each its own, or the three scrollers
  // would overwrite one another's offset.
  auto shared = std::make_shared<Material>("Scroll", "Belt");
  GameObject& belt = textured(w, "Belt", shared);
  belt.add<game::TextureOffSet>();
  GameObject& panel = textured(w, "Panel", shared);
  panel.add<game::SciFiOffSet>();
  GameObject& fall = textured(w, "Fall", shared);
  fall.add<game::WaterFall_Texture>().speed = 0.5f;
  for (GameObject* g : {&belt, &panel, &fall}) g->set_active(true);
  GameObject& lights = runway(w, 5, 0.5f);
  GameObject& fan = w.create("Fan");
  auto& spin = fan.add<game::Rotate>();
  spin.rot_y = 90.0f;
  Image* fill = nullptr;
  built(w, "Glow", [&](GameObject& g) {
    fill = &g.add<Image>();
    fill->set_fill_amount(0.0f);
    g.add<game::LightAnimation>();
  });

  // At 1.3 s the half-second chase has three lights on and the next due at 1.5 s, so a chase that
  // ignored the pause would change during the two seconds below.
  w.run_for(1.3);
  w.time().set_time_scale(0.0f);
  w.step();
  const float hour = s.cycle->TimeOfDay;
  const auto offset = [](GameObject& g) { return g.get<MeshRenderer>()->material()->main_texture_offset(); };
  const Vector2 belt_at = offset(belt), panel_at = offset(panel), fall_at = offset(fall);
  const std::string lit_at = lit(lights);
  const float yaw = fan.transform().euler_angles().y;
  float fill_low = 1.0f, fill_high = 0.0f;
  for (int f = 0; f < 120; ++f) {
    w.step();
    fill_low = std::min(fill_low, fill->fill_amount());
    fill_high = std::max(fill_high, fill->fill_amount());
  }
  EXPECT_EQ(s.cycle->TimeOfDay, hour);
  EXPECT_NE(belt_at, Vector2(0.0f));
  EXPECT_EQ(offset(belt), belt_at);
  EXPECT_EQ(offset(panel), panel_at);
  EXPECT_EQ(offset(fall), fall_at);
  EXPECT_EQ(lit(lights), lit_at);
  // 120 frames are 2 s, and 90 degrees a second makes a half turn. There delta_angle may come out
  // near 180 or near -180, so the sign is dropped.
  EXPECT_NEAR(std::abs(Mathf::delta_angle(yaw, fan.transform().euler_angles().y)), 180.0f, 0.5f) << "90 degrees a real second";
  EXPECT_LT(fill_low, 0.1f) << "the looping fill restarts in real time";
  EXPECT_GT(fill_high, 0.9f);
}

// ---- scrolling textures -------------------------------------------------------------------------

TEST(ScrollingTextures, FollowGameTimeOnTheirOwnMaterialAndLeaveTheSharedOneAlone) {
  World w;
  // Two real seconds at half speed make one game second, so a belt that followed real time would
  // stand at -0.4 and not -0.2.
  w.time().set_time_scale(0.5f);
  auto shared = std::make_shared<Material>("Scroll", "Belt");
  GameObject& belt = textured(w, "Belt", shared);
  belt.add<game::TextureOffSet>().scrollSpeed = -0.2f;
  GameObject& panel = textured(w, "Panel", shared);
  panel.add<game::SciFiOffSet>().scrollSpeed = 0.4f;
  GameObject& fall = textured(w, "Fall", shared);
  fall.add<game::WaterFall_Texture>().speed = 2.0f;
  for (GameObject* g : {&belt, &panel, &fall}) g->set_active(true);
  w.run_for(2.0);
  const float t = static_cast<float>(w.time().game_time());
  ASSERT_NEAR(t, 1.0f, 1e-4f);
  const auto offset = [](GameObject& g) { return g.get<MeshRenderer>()->material()->main_texture_offset(); };
  EXPECT_NEAR(offset(belt).x, -0.2f * t, 1e-5f);
  EXPECT_EQ(offset(belt).y, 0.0f);
  EXPECT_EQ(offset(panel).x, 0.0f);
  EXPECT_NEAR(offset(panel).y, 0.4f * t, 1e-5f);
  EXPECT_EQ(offset(fall).x, 0.0f);
  // This offset is summed frame by frame and gathers rounding, so its tolerance is ten times the
  // panel's.
  EXPECT_NEAR(offset(fall).y, 2.0f * t, 1e-4f) << "moved by each frame's game time";
  EXPECT_EQ(shared->main_texture_offset(), Vector2(0.0f));
}

// ---- runway lights ------------------------------------------------------------------------------

TEST(RunwayLights, FiveChildrenLightZeroToThreeInTurnAndNeverTheLast) {
  World w;
  GameObject& lights = runway(w, 5, 0.5f);
  auto* chase = lights.get<game::RunWay_Lights_Handler>();
  // Samples fall midway between the half-second changes. Lights come on at 0, 0.5, 1 and 1.5 s and
  // the chase starts again at 2 s, so 3.75 s is the end of the second round and 4.25 s the start
  // of the third.
  const std::vector<std::pair<double, std::string>> samples = {
      {0.25, "0"}, {0.75, "01"}, {1.25, "012"}, {1.75, "0123"}, {2.25, "0"}, {3.75, "0123"}, {4.25, "0"}};
  bool last_lit = false;
  for (const auto& [t, expected] : samples) {
    // Stepped singly, so that the last light is looked at in every frame and not just at the
    // samples.
    while (w.time().real_time() < t) {
      w.step();
      last_lit = last_lit || lights.child(4)->get<MeshRenderer>()->enabled();
    }
    EXPECT_EQ(lit(lights), expected) << "at " << t << " s";
    EXPECT_EQ(chase->lightNumber.get(), lights.child(expected.size() - 1));
  }
  EXPECT_FALSE(last_lit);
}

TEST(RunwayLights, AHolderWithFewerThanTwoLightsDoesNothing) {
  for (int n : {0, 1}) {
    SCOPED_TRACE(std::to_string(n) + " lights");
    World w;
    GameObject& lights = runway(w, n, 0.0f);
    w.run_frames(30);
    EXPECT_EQ(lit(lights), "");
    EXPECT_EQ(w.log().count("RunWay_Lights_Handler on 'Runway' needs two lights or more"), 1u);
  }
}

// ---- light fill and blink -----------------------------------------------------------------------

TEST(LightFill, PlaysOnceInGameTimeOrLoopsInRealTimeAndStopsWhenDeactivated) {
  // The paused half second tells the two clocks apart. After 1.25 s more a single fill has reached
  // 1, while the loop is 1.75 s in and partway through another fill.
  for (bool once : {true, false}) {
    SCOPED_TRACE(once ? "once" : "looping");
    World w;
    Image* image = nullptr;
    GameObject& glow = built(w, "Glow", [&](GameObject& g) {
      image = &g.add<Image>();
      image->set_fill_amount(0.0f);
      g.add<game::LightAnimation>().once = once;
    });
    w.time().set_time_scale(0.0f);
    w.run_for(0.5);
    EXPECT_EQ(image->fill_amount() > 0.0f, !once) << "only the loop runs while paused";
    w.time().set_time_scale(1.0f);
    w.run_for(1.25);
    if (once)
      EXPECT_EQ(image->fill_amount(), 1.0f);
    else
      EXPECT_LT(image->fill_amount(), 1.0f) << "filling again";
    glow.set_active(false);
    const float held = image->fill_amount();
    w.run_for(1.0);
    EXPECT_EQ(image->fill_amount(), held);
  }
}

TEST(Blink, ShowsAndHidesItsMeshEveryFiftiethOfAGameSecondWhileActive) {
  World w;
  MeshRenderer* mesh = nullptr;
  GameObject& lamp = built(w, "Lamp", [&](GameObject& g) {
    mesh = &g.add<MeshRenderer>();
    mesh->set_enabled(false);
    g.add<game::OnOff>();
  });
  EXPECT_TRUE(mesh->enabled());
  int showings = 0;
  bool was = true;
  for (int f = 0; f < 60; ++f) {
    w.step();
    // Counts changes from hidden to shown. 60 frames are one second, so a 0.1 s cycle gives 10,
    // with one either way for where the frames fall.
    if (mesh->enabled() && !was) ++showings;
    was = mesh->enabled();
  }
  EXPECT_NEAR(showings, 10, 1) << "a 0.1 s cycle";
  lamp.set_active(false);
  // Hidden by hand while inactive, so that a mesh shown after the activation cannot be a leftover
  // of the earlier blinking.
  mesh->set_enabled(false);
  lamp.set_active(true);
  EXPECT_TRUE(mesh->enabled()) << "each activation starts shown";
}

}  // namespace
