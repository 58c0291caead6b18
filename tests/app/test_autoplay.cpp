// The autoplay bot's parts: the choice of modes and levels, the route pilot on a simple
// vehicle model, the progress bar and the summary.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autoplay/AutoplaySummary.h"
#include "app/autoplay/ModePlan.h"
#include "app/autoplay/ProgressBar.h"
#include "app/autoplay/RoutePilot.h"

namespace {

using namespace app::autoplay;

// Parsing reports failure through an empty result, and for an unknown mode the error text quotes
// the offending name.
TEST(ModePlan, ModesAndLevelRangesFromTheCommandLine) {
  std::string error;
  const auto m = parse_modes("stunt,level,stunt", error);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->size(), 2u);  // a mode named twice is played once
  EXPECT_EQ((*m)[0]->name, "stunt");
  EXPECT_FALSE(parse_modes("level,race", error));
  EXPECT_NE(error.find("'race'"), std::string::npos);
  // A lone comma names no mode, which is refused rather than read as an empty choice.
  EXPECT_FALSE(parse_modes(",", error));

  struct Case {
    const char* text;
    bool ok;
    int first, last;
  };
  // A last level of 0 stands for an open end, as in "5-". In the refused rows the two numbers are
  // placeholders that are not compared.
  const Case cases[] = {{"3", true, 3, 3}, {"1-4", true, 1, 4}, {"5-", true, 5, 0}, {"4-2", false, 0, 0},
                        {"0-3", false, 0, 0}, {"a", false, 0, 0}, {"1-x", false, 0, 0}, {"", false, 0, 0}};
  for (const Case& c : cases) {
    const auto r = parse_levels(c.text, error);
    EXPECT_EQ(r.has_value(), c.ok) << c.text;
    if (r && c.ok) {
      EXPECT_EQ(r->first, c.first) << c.text;
      EXPECT_EQ(r->last, c.last) << c.text;
    }
  }
}

// The third argument holds the level count of each chosen mode, in the same order as the modes.
TEST(ModePlan, EachModeIsClippedToItsLevels) {
  const std::vector<const ModeInfo*> chosen{find_mode("level"), find_mode("free"), find_mode("shoot")};
  // From level 2 with an open end: four levels give 2 to 4, the single free level gives nothing,
  // and three shoot levels give 2 and 3.
  const auto p = plan(chosen, {2, 0}, {4, 1, 3});
  std::vector<std::string> got;
  for (const Target& t : p) got.push_back(std::string(t.mode->name) + std::to_string(t.level));
  EXPECT_EQ(got, (std::vector<std::string>{"level2", "level3", "level4", "shoot2", "shoot3"}));
  EXPECT_EQ(plan(chosen, {1, 1}, {4, 1, 3}).size(), 3u);
}

TEST(RoutePilot, BearingErrorIsSignedToTheRight) {
  EXPECT_NEAR(bearing_error({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-3f);
  EXPECT_NEAR(bearing_error({0, 0, 1}, {-1, 0, 0}), -90.0f, 1e-3f);
  // Straight behind, left and right are equally far, so only the size of the angle is checked.
  EXPECT_NEAR(std::abs(bearing_error({0, 0, 1}, {0, 0, -1})), 180.0f, 1e-3f);
}

// A car on the flat: speed follows the pedals, the heading turns with steering and speed.
struct ToyCar {
  Pose pose;
  float yaw = 0;  // radians, 0 along +z
  // Speed is updated first, then heading, then position, so each step moves the car along its new
  // heading.
  void step(const PilotControls& c, float dt) {
    pose.speed += (c.throttle * 6.0f - c.brake * 8.0f) * dt;
    pose.speed = std::clamp(pose.speed, -4.0f, 25.0f);
    // Steering fades in up to speed 5 and flips in reverse: full steer at speed 2.5 turns 0.6
    // radians a second, and at a standstill nothing turns.
    yaw += c.steer * 1.2f * dt * std::clamp(std::abs(pose.speed) / 5.0f, 0.0f, 1.0f) * (pose.speed < 0 ? -1.0f : 1.0f);
    pose.forward = {std::sin(yaw), 0.0f, std::cos(yaw)};
    pose.position += pose.forward * pose.speed * dt;
  }
};

// Two right-angle turns lead to the goal at (40, 0, 0). The loop allows 120 simulated seconds at
// 60 steps each, so a pilot that never finishes fails the test instead of hanging it.
TEST(RoutePilot, TheGroundPilotDrivesARouteWithTurnsAndStopsAtTheEnd) {
  RoutePilot pilot(PilotKind::Ground, {{0, 0, 40}, {40, 0, 40}, {40, 0, 0}});
  ToyCar car;
  double t = 0;
  for (int i = 0; i < 60 * 120 && !pilot.done(); ++i, t += 1.0 / 60) car.step(pilot.step(car.pose, t), 1.0f / 60);
  EXPECT_TRUE(pilot.done()) << "at " << car.pose.position.x << ", " << car.pose.position.z;
  EXPECT_FALSE(pilot.stuck());
  // The car still moves once after the pilot's last decision. At its top speed of 25 that is about
  // 0.42, within the 0.5 of slack.
  EXPECT_LT(std::hypot(car.pose.position.x - 40.0f, car.pose.position.z), RoutePilot::kReach + 0.5f);
  EXPECT_LT(car.pose.speed, 6.0f) << "it slows for the goal";
}

// The pose is never updated, so whatever the pilot commands, it sees no progress. The cap is 60
// simulated seconds.
TEST(RoutePilot, AVehicleThatCannotMoveIsReportedStuckWithWhere) {
  RoutePilot pilot(PilotKind::Ground, {{0, 0, 50}});
  Pose wall;  // never moves
  wall.position = {1, 0, 2};
  double t = 0;
  bool backed = false;
  for (int i = 0; i < 60 * 60 && !pilot.stuck(); ++i, t += 1.0 / 60) {
    const bool braking = pilot.step(wall, t).brake > 0;
    backed = backed || braking;
  }
  EXPECT_TRUE(backed) << "it backs off before giving up";
  ASSERT_TRUE(pilot.stuck());
  // Giving up takes every try, each lasting at least the stuck time.
  EXPECT_GE(t, RoutePilot::kStuckSeconds * RoutePilot::kTries);
  EXPECT_EQ(pilot.where(), "stuck near (1.0, 2.0) on the way to waypoint 1 of 1");
  // Once stuck, the pilot must keep its foot off the throttle if it is stepped again.
  EXPECT_EQ(pilot.step(wall, t + 1).throttle, 0.0f);
}

// The poses are set by hand instead of simulated, so each step shows the pilot's answer to one
// chosen situation.
TEST(RoutePilot, TheFlightPilotClimbsTowardsAHigherPointAndThrottlesBackToLand) {
  RoutePilot pilot(PilotKind::Flight, {{0, 100, 400}, {0, 0, 900}});
  Pose level;
  level.position = {0, 20, 0};
  const PilotControls climb = pilot.step(level, 0);
  EXPECT_LT(climb.pitch, 0.0f) << "negative pitch raises the nose";
  EXPECT_EQ(climb.air_throttle, 1.0f);
  // One unit short of the first point at its height, which is close enough to move on to the
  // landing point.
  level.position = {0, 100, 399};
  pilot.step(level, 1);  // the first point passed
  level.position = {0, 10, 850};
  const PilotControls land = pilot.step(level, 2);
  EXPECT_LT(land.air_throttle, 0.5f);
}

// With width 8, 2 of 4 fills half the cells. A total of 0 shows a full bar, so there is no
// division by zero to show.
TEST(ProgressBar, FillsAndClearsWhatItOverwrites) {
  EXPECT_EQ(progress_text(0, 4, "level 1", 8), "[........] 0/4 level 1");
  EXPECT_EQ(progress_text(2, 4, "x", 8), "[####....] 2/4 x");
  EXPECT_EQ(progress_text(0, 0, "none", 4), "[####] 0/0 none");
  std::ostringstream out;
  ProgressBar bar(out);
  bar.show(0, 2, "a longer name");
  bar.show(1, 2, "b");
  bar.show(2, 2, "done");
  const std::string s = out.str();
  // "a longer name" has 13 characters and "b" has one, so 12 spaces must follow to wipe the rest
  // of the old label.
  EXPECT_NE(s.find("1/2 b" + std::string(12, ' ')), std::string::npos) << s;
  // Reaching the total ends the line, so later output starts on a fresh one.
  EXPECT_EQ(s.back(), '\n');
}

TEST(Summary, TextAndJsonAgreeAndOddStoreTextDoesNotBreakTheJson) {
  Summary s;
  s.seed = 9;
  s.levels = {{"level", 1, true, "", 42.5}, {"stunt", 2, false, "the level failed", 10}};
  s.coins = 2000;
  // These two bytes are not valid UTF-8, which the JSON library refuses to serialize by default.
  // The parse below proves the summary still yields valid JSON.
  s.unlocks = {{"Levels Unlocked", "2"}, {"Weird", std::string("\xff\xfe")}};
  s.ads_shown = {{"mediation Interestitial", 3}};
  s.simulated_seconds = 600;
  s.wall_seconds = 0.5;
  std::ostringstream text;
  print_summary(s, text);
  EXPECT_NE(text.str().find("1 of 2 levels completed, 1 failed"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("stunt 2: FAILED in 10.0 s (the level failed)"), std::string::npos);
  EXPECT_NE(text.str().find("1200x real time"), std::string::npos);
  const auto j = nlohmann::json::parse(summary_json(s));
  EXPECT_EQ(j["completed"], 1);
  EXPECT_EQ(j["levels"][1]["reason"], "the level failed");
  EXPECT_EQ(j["ads_shown"]["mediation Interestitial"], 3);
  // 600 simulated seconds in 0.5 wall seconds is 1200 times real time, the same figure the text
  // shows.
  EXPECT_DOUBLE_EQ(j["speedup"].get<double>(), 1200.0);
  // Passing false leaves out the wall time, which differs between otherwise equal runs.
  EXPECT_FALSE(nlohmann::json::parse(summary_json(s, false)).contains("wall_seconds"));
}

}  // namespace
