/*
 * Checks tweens, sequences and delayed calls by running a World frame by frame and comparing the
 * animated values, callback logs and counts of live tweens with numbers worked out by hand. Tweens
 * are made through the World's Tweens object, given options by chained calls on the returned
 * handle, and moved on once per frame by the World. Because making a tween applies nothing by
 * itself, the tests set up first, then run frames, then look. Tests that use the fixture share one
 * World within a test; loops over cases often build a World per case so that each begins at time
 * zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// 60 frames a second, so n frames are n/60 s on both clocks at time scale 1.
struct TweenWorld : ::testing::Test {
  World world;
  // Bound to the world above, so it has to be declared after it: members are initialised in order
  // of declaration.
  Tweens& tweens = world.tweens();

  // Rounds to the nearest frame, since a product such as 0.7 * 60 may come out just below 42 and
  // truncation would lose a frame. These are real seconds; game time advances by them times the
  // time scale.
  void seconds(double s) { world.run_frames(static_cast<int>(std::lround(s * 60.0))); }
  double now() const { return world.time().game_time(); }
  double real_now() const { return world.time().real_time(); }
};

// ---- eases --------------------------------------------------------------------------------------

// Reference values of the usual ease formulas at t = 0.1, 0.25, 0.5, 0.75, 0.9.
struct EaseCase {
  Ease ease;
  // In the order of the five times above, which the test repeats in its own array; the two must
  // stay in step.
  float at[5];
};
// Values are given to six decimals, which the test's tolerance of 2e-5 allows for. The Back and
// Elastic rows leave the range 0 to 1 on purpose: OutBack is 1.087697 at half time, so an ease's
// result must not be clamped.
const EaseCase kEaseTable[] = {
    {Ease::Linear, {0.100000f, 0.250000f, 0.500000f, 0.750000f, 0.900000f}},
    {Ease::InSine, {0.012312f, 0.076120f, 0.292893f, 0.617317f, 0.843566f}},
    {Ease::OutSine, {0.156434f, 0.382683f, 0.707107f, 0.923880f, 0.987688f}},
    {Ease::InOutSine, {0.024472f, 0.146447f, 0.500000f, 0.853553f, 0.975528f}},
    {Ease::InQuad, {0.010000f, 0.062500f, 0.250000f, 0.562500f, 0.810000f}},
    {Ease::OutQuad, {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
    {Ease::InOutQuad, {0.020000f, 0.125000f, 0.500000f, 0.875000f, 0.980000f}},
    {Ease::InCubic, {0.001000f, 0.015625f, 0.125000f, 0.421875f, 0.729000f}},
    {Ease::OutCubic, {0.271000f, 0.578125f, 0.875000f, 0.984375f, 0.999000f}},
    {Ease::InOutCubic, {0.004000f, 0.062500f, 0.500000f, 0.937500f, 0.996000f}},
    {Ease::InQuart, {0.000100f, 0.003906f, 0.062500f, 0.316406f, 0.656100f}},
    {Ease::OutQuart, {0.343900f, 0.683594f, 0.937500f, 0.996094f, 0.999900f}},
    {Ease::InOutQuart, {0.000800f, 0.031250f, 0.500000f, 0.968750f, 0.999200f}},
    {Ease::InQuint, {0.000010f, 0.000977f, 0.031250f, 0.237305f, 0.590490f}},
    {Ease::OutQuint, {0.409510f, 0.762695f, 0.968750f, 0.999023f, 0.999990f}},
    {Ease::InOutQuint, {0.000160f, 0.015625f, 0.500000f, 0.984375f, 0.999840f}},
    {Ease::InExpo, {0.001953f, 0.005524f, 0.031250f, 0.176777f, 0.500000f}},
    {Ease::OutExpo, {0.500000f, 0.823223f, 0.968750f, 0.994476f, 0.998047f}},
    {Ease::InOutExpo, {0.001953f, 0.015625f, 0.500000f, 0.984375f, 0.998047f}},
    {Ease::InCirc, {0.005013f, 0.031754f, 0.133975f, 0.338562f, 0.564110f}},
    {Ease::OutCirc, {0.435890f, 0.661438f, 0.866025f, 0.968246f, 0.994987f}},
    {Ease::InOutCirc, {0.010102f, 0.066987f, 0.500000f, 0.933013f, 0.989898f}},
    {Ease::InBack, {-0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
    {Ease::InOutBack, {-0.037519f, -0.099682f, 0.500000f, 1.099682f, 1.037519f}},
    {Ease::InElastic, {0.001953f, -0.005524f, -0.015625f, 0.088388f, -0.250000f}},
    {Ease::OutElastic, {1.250000f, 0.911612f, 1.015625f, 1.005524f, 0.998047f}},
    {Ease::InOutElastic, {0.000339f, 0.011969f, 0.500000f, 0.988031f, 0.999661f}},
    {Ease::InBounce, {0.011875f, 0.027344f, 0.234375f, 0.527344f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
    {Ease::InOutBounce, {0.030000f, 0.117188f, 0.500000f, 0.882812f, 0.970000f}},
};

TEST(Ease, MatchesTheFormulasAtFixedPointsAndIsExactAtBothEnds) {
  // An ease added to the enum without a row here fails at once instead of going untested.
  ASSERT_EQ(std::size(kEaseTable), static_cast<std::size_t>(kEaseCount));
  const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
  for (const EaseCase& c : kEaseTable) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(ease(c.ease, ts[k]), c.at[k], 2e-5f) << "t=" << ts[k];
    // Both ends are compared exactly. The plain InExpo formula, 2^(10t - 10), gives about 0.000977
    // at t = 0, so the end has to be treated apart for a tween to begin exactly on its start
    // value.
    EXPECT_EQ(ease(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(ease(c.ease, 1.0f), 1.0f);
    // Out of range input is clamped, never extrapolated.
    EXPECT_EQ(ease(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(ease(c.ease, 1.5f), 1.0f);
    // Not-a-number fails every ordered comparison, so an ordinary clamp could let it through to
    // the animated value; it has to count as the start.
    EXPECT_EQ(ease(c.ease, std::nanf("")), 0.0f);
  }
}

TEST_F(TweenWorld, DefaultEaseIsOutQuad) {
  float v = -1;
  tweens.value(0, 1, 1.0, [&v](float x) { v = x; });
  seconds(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would stand at 0.5.
  EXPECT_NEAR(v, 0.75f, 1e-4f);
}

// ---- timing -----------------------------------------------------------------------------------

TEST_F(TweenWorld, ZeroLengthTweenAppliesAtTheNextTweenUpdateNotBefore) {
  // The scale of 2 differs from the tween's end of 0, so the check before the step can tell
  // whether making the tween already wrote to the transform. After one step the tween has both
  // applied its end value and left the pool.
  GameObject& g = world.create("card");
  g.transform().set_local_scale(Vector3(2.0f));
  tweens.scale(g.transform(), 0.0f, 0.0);
  EXPECT_EQ(g.transform().local_scale(), Vector3(2.0f));
  world.step();
  EXPECT_EQ(g.transform().local_scale(), Vector3(0.0f));
  EXPECT_EQ(tweens.alive(), 0u);
}

TEST_F(TweenWorld, TweenMadeDuringAFrameFirstMovesInTheNextOne) {
  struct Starter : Behaviour<Starter> {
    float* out = nullptr;
    // Keeps the behaviour to a single tween; without it each update would add another.
    bool made = false;
    void on_update() override {
      if (made) return;
      made = true;
      // Copies the pointer instead of capturing the behaviour, so the setter depends only on the
      // float staying alive.
      world().tweens().value(0, 1, 0.0, [o = out](float x) { *o = x; });
    }
  };
  float v = -1;
  world.create("s").add<Starter>().out = &v;
  world.step();  // made in this frame's per-frame hooks, before the tween update
  // Even a zero-length tween, whose whole effect falls in its first update, sits out the frame it
  // was made in. The -1 shows that the setter has not been called at all.
  EXPECT_EQ(v, -1);
  world.step();
  EXPECT_EQ(v, 1);
}

TEST_F(TweenWorld, StartValueIsTakenWhenTheDelayRunsOut) {
  // A logo tweened to 0.75 after 0.7 s, reset at once to 0 by a zero-length tween: it grows
  // from nothing, not from where it was when the first tween was made.
  GameObject& logo = world.create("MMLogo");
  // Linear, so that the value half way through tells the start value directly.
  tweens.scale(logo.transform(), 0.75f, 1.0).delay(0.7).ease(Ease::Linear);
  tweens.scale(logo.transform(), 0.0f, 0.0);
  seconds(0.7);
  EXPECT_NEAR(logo.transform().local_scale().x, 0.0f, 1e-5f);
  seconds(0.5);
  // 1.2 s in, the tween is 0.5 s past its delay: 0 + 0.75 * 0.5 = 0.375. Had it taken its start
  // when made, at scale 1, it would read 0.875 here.
  EXPECT_NEAR(logo.transform().local_scale().x, 0.375f, 1e-3f);
  seconds(0.5);
  EXPECT_EQ(logo.transform().local_scale(), Vector3(0.75f));
}

// Both tweens write the same float in each frame and end together. They run in the order they were
// made, so the second write is the one that stays.
TEST_F(TweenWorld, LaterTweenOnTheSameValueWins) {
  float v = 0;
  tweens.value(0, 10, 1.0, [&v](float x) { v = x; });
  tweens.value(0, -10, 1.0, [&v](float x) { v = x; });
  seconds(1.0);
  EXPECT_EQ(v, -10);
}

TEST_F(TweenWorld, CallbacksRunInOrderAroundTheValues) {
  std::vector<std::string> log;
  float v = 0;
  // The delay is 6 frames and the play 3, so the whole tween is over after 9 frames.
  tweens.value(0, 1, 0.05, [&](float x) { v = x; log.push_back("v"); })
      .delay(0.1)
      .on_start([&] { log.push_back("start " + std::to_string(v)); })
      .on_complete([&] { log.push_back("complete " + std::to_string(v)); });
  // Half way through the delay: neither on_start nor the setter may have run yet.
  seconds(0.05);
  EXPECT_TRUE(log.empty());
  seconds(0.15);
  // At least a start, one value and a completion. The number of values between them is left open;
  // only the first and last entries are fixed.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "start 0.000000");
  // The logged 1.000000 shows that the end value was written before on_complete ran, so the
  // callback may rely on it.
  EXPECT_EQ(log.back(), "complete 1.000000");
}

TEST_F(TweenWorld, GetterIsReadWhenTheTweenStarts) {
  float v = 5;
  tweens.to([&v] { return v; }, [&v](float x) { v = x; }, 10, 1.0).delay(0.5).ease(Ease::Linear);
  // Changed after the tween is made but before its delay of 0.5 s ends. At 1.0 s the tween is half
  // way from 8 to 10, which is 9; a getter read at creation would have given 7.5.
  v = 8;
  seconds(1.0);
  EXPECT_NEAR(v, 9.0f, 1e-3f);
  seconds(0.5);
  EXPECT_EQ(v, 10);
}

// ---- loops --------------------------------------------------------------------------------------

TEST_F(TweenWorld, LoopsEndWhereTheirCountAndTypeSay) {
  struct Case {
    int loops;
    LoopType type;
    // Where the value rests once all plays are over. A yoyo with an even count finishes on a
    // backward play, so it ends at 0; the others end at 1.
    float end;
    // The second play is a quarter done by then: 0.25 when restarted, 1 - 0.25 = 0.75 when played
    // backwards, and 1 where a single play has already ended. A count of 0 behaves as 1.
    float at_1_25;  // value 1.25 s in (1 s per play, linear, 0 to 1)
  };
  const Case cases[] = {
      {0, LoopType::Restart, 1, 1},   {1, LoopType::Restart, 1, 1},   {2, LoopType::Restart, 1, 0.25f},
      {3, LoopType::Restart, 1, 0.25f}, {1, LoopType::Yoyo, 1, 1},      {2, LoopType::Yoyo, 0, 0.75f},
      {3, LoopType::Yoyo, 1, 0.75f},  {4, LoopType::Yoyo, 0, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
    World w;
    float v = -1;
    int plays = 0, completes = 0;
    w.tweens()
        .value(0, 1, 1.0, [&v](float x) { v = x; })
        .ease(Ease::Linear)
        .loops(c.loops, c.type)
        .on_loop([&plays] { ++plays; })
        .on_complete([&completes] { ++completes; });
    // 75 frames are 1.25 s. The 300 that follow go well past the longest case, which takes 4 s.
    w.run_frames(75);
    EXPECT_NEAR(v, c.at_1_25, 1e-4f);
    w.run_frames(60 * 5);
    EXPECT_EQ(v, c.end);
    // on_loop runs at the end of each play, the last one included, so even a tween that does not
    // loop calls it once; on_complete follows only once for the whole tween.
    EXPECT_EQ(plays, std::max(1, c.loops));
    EXPECT_EQ(completes, 1);
  }
}

// Ten plays of 0.075 s take 0.75 s, or 45 frames. One play is 4.5 frames long, so every other
// turning point falls between two frames and the time left over has to carry into the next play
// for the end to come on frame 45.
TEST_F(TweenWorld, WiggleYoyoOfTenLoopsEndsBackAtItsStartAngle) {
  GameObject& g = world.create("vibrator");
  g.transform().set_euler_angles({0, 0, -15});
  bool done = false;
  tweens.rotate(g.transform(), {0, 0, 15}, 0.075).loops(10, LoopType::Yoyo).on_complete([&done] { done = true; });
  float widest = -15;
  for (int f = 0; f < 44; ++f) {
    world.step();
    // Euler angles may read as 345 for -15. The remainder brings the angle into -180 to 180, so
    // that the maximum and the final check compare the same kind of number.
    widest = std::max(widest, std::remainder(g.transform().euler_angles().z, 360.0f));
  }
  EXPECT_FALSE(done);
  // Frames need not hit the turning points, so the widest angle seen may stay short of the full
  // 15.
  EXPECT_GT(widest, 10.0f);
  world.step();  // 0.75 s
  EXPECT_TRUE(done);
  EXPECT_NEAR(std::remainder(g.transform().euler_angles().z, 360.0f), -15.0f, 1e-3f);
}

TEST_F(TweenWorld, ForeverLoopNeverCompletes) {
  float v = 0;
  bool done = false;
  Tween t = tweens.value(0, 1, 0.5, [&v](float x) { v = x; }).loops(-1).on_complete([&done] { done = true; });
  // 30 s are 60 plays of 0.5 s, enough to show that a count of -1 does not run out.
  seconds(30);
  EXPECT_FALSE(done);
  EXPECT_TRUE(t.active());
}

TEST_F(TweenWorld, RealTimeLoopRunsAtTimeScaleZeroWhileScaledOneFreezes) {
  GameObject& g = world.create("lights");
  Image& looping = g.add<Image>();
  Image& once = world.create("once").add<Image>();
  looping.set_fill_amount(0);
  once.set_fill_amount(0);
  // Two fills alike but for the clock and the loops: this one goes by real time, the next by game
  // time, which the scale of 0 below stops.
  tweens.fill(looping, 1, 1.0).loops(-1).real_time();
  tweens.fill(once, 1, 1.0);
  world.time().set_time_scale(0);
  std::vector<float> seen;
  for (int k = 0; k < 5; ++k) {
    seconds(0.3);
    seen.push_back(looping.fill_amount());
    EXPECT_EQ(once.fill_amount(), 0.0f);
  }
  // The real-time fill kept moving and restarted from empty after each second.
  EXPECT_GT(seen[0], 0.0f);
  // The samples are 0.3 s apart, so the third is at 0.9 s and the fourth at 1.2 s, which is 0.2 s
  // into the second play. The drop between them is the restart.
  EXPECT_LT(seen[3], seen[2]);
  world.time().set_time_scale(1);
  // The fill on game time needs its whole second only now, because none of the time at scale 0
  // counted for it.
  seconds(1.0);
  EXPECT_EQ(once.fill_amount(), 1.0f);
}

// ---- targets ----------------------------------------------------------------------------------

TEST_F(TweenWorld, EveryTargetReachesItsEndValue) {
  GameObject& parent = world.create("parent");
  // Sets world and local positions 100 apart on x, so a tween that confused the two would end in
  // the wrong place.
  parent.transform().set_position({100, 0, 0});
  GameObject& g = world.create("target", &parent);
  auto& tr = g.transform();
  auto& rect = g.add<RectTransform>();
  auto& image = g.add<Image>();
  auto& group = g.add<CanvasGroup>();
  // Starts away from the end value of 1, as the check half way through requires the target not to
  // be reached yet.
  image.set_fill_amount(0.2f);
  struct Case {
    const char* name;
    std::function<void()> make;
    std::function<bool()> reached;
  };
  // The order matters, since the cases share one object and begin where the ones before left it.
  // "world y only" expects the local x of 4 from the local move, and "scale x only" expects the 2
  // and 0 from the scale per axis. Rotations compare the absolute dot product because q and -q are
  // the same orientation.
  const Case cases[] = {
      {"world position", [&] { tweens.move(tr, {1, 2, 3}, 0.5); },
       [&] { return glm::length(tr.position() - Vector3(1, 2, 3)) < 1e-4f; }},
      {"local position", [&] { tweens.move_local(tr, {4, 5, 6}, 0.5); }, [&] { return tr.local_position() == Vector3(4, 5, 6); }},
      {"world y only", [&] { tweens.move_y(tr, 9, 0.5); },
       [&] { return std::abs(tr.position().y - 9) < 1e-4f && std::abs(tr.local_position().x - 4) < 1e-4f; }},
      {"local z only", [&] { tweens.move_local_z(tr, -1, 0.5); },
       [&] { return tr.local_position().z == -1 && std::abs(tr.local_position().x - 4) < 1e-4f; }},
      {"uniform scale", [&] { tweens.scale(tr, 3.0f, 0.5); }, [&] { return tr.local_scale() == Vector3(3); }},
      {"scale per axis", [&] { tweens.scale(tr, {1, 2, 0}, 0.5); }, [&] { return tr.local_scale() == Vector3(1, 2, 0); }},
      {"scale x only", [&] { tweens.scale_x(tr, 5, 0.5); }, [&] { return tr.local_scale() == Vector3(5, 2, 0); }},
      {"anchored position", [&] { tweens.anchor(rect, {-375, 20}, 0.5); },
       [&] { return rect.anchored_position == Vector2(-375, 20); }},
      {"anchored y only", [&] { tweens.anchor_y(rect, -50, 0.5); }, [&] { return rect.anchored_position == Vector2(-375, -50); }},
      {"fill", [&] { tweens.fill(image, 1, 0.5); }, [&] { return image.fill_amount() == 1; }},
      {"graphic alpha", [&] { tweens.fade(image, 0.25f, 0.5); },
       [&] { return image.color == Color(1, 1, 1, 0.25f); }},
      {"graphic colour", [&] { tweens.color(image, Color(0, 0, 0, 1), 0.5); }, [&] { return image.color == Color(0, 0, 0, 1); }},
      {"canvas group", [&] { tweens.fade(group, 0, 0.5); }, [&] { return group.alpha == 0; }},
      {"local rotation, fast", [&] { tweens.rotate_local(tr, {0, 90, 0}, 0.5); },
       [&] { return std::abs(glm::dot(tr.local_rotation(), euler(0, 90, 0))) > 0.99999f; }},
      {"world rotation, shortest", [&] { tweens.rotate(tr, {30, 0, 10}, 0.5, RotateMode::Shortest); },
       [&] { return std::abs(glm::dot(tr.rotation(), euler(30, 0, 10))) > 0.99999f; }},
      {"world orientation", [&] { tweens.rotate_to(tr, euler(0, -45, 0), 0.5); },
       [&] { return std::abs(glm::dot(tr.rotation(), euler(0, -45, 0))) > 0.99999f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    seconds(0.25);
    // Half way through the 0.5 s the end must not be reached, which catches a tween that jumps
    // straight to its end as well as a case that starts there.
    EXPECT_FALSE(c.reached());
    seconds(0.5);
    EXPECT_TRUE(c.reached());
  }
}

TEST_F(TweenWorld, FastRotationTurnsEachAngleTheShortWayRound) {
  GameObject& g = world.create("g");
  g.transform().set_local_euler_angles({0, 350, 0});
  tweens.rotate_local(g.transform(), {0, 10, 0}, 1.0).ease(Ease::Linear);
  seconds(0.5);
  // From 350 to 10 the short way is +20 degrees, so half way is 360, the same as 0. Interpolating
  // the plain numbers would give 180.
  EXPECT_NEAR(std::remainder(g.transform().local_euler_angles().y, 360.0f), 0.0f, 1e-3f);
}

TEST_F(TweenWorld, ShortestRotationFollowsTheArcBetweenOrientations) {
  GameObject& g = world.create("g");
  const Quaternion to = euler(90, 0, 90);
  tweens.rotate(g.transform(), {90, 0, 90}, 1.0, RotateMode::Shortest).ease(Ease::Linear);
  seconds(0.5);
  // The object starts unrotated, so the angle of the target orientation is the length of the whole
  // arc.
  const float total = glm::angle(to);
  const Quaternion half = g.transform().rotation();
  EXPECT_NEAR(glm::angle(half), total / 2, 1e-3f);
  // Half the arc behind and half ahead puts the orientation on the arc itself. Either check alone
  // would also accept an orientation off to one side.
  EXPECT_NEAR(glm::angle(glm::inverse(half) * to), total / 2, 1e-3f);
}

// ---- shakes and punches -------------------------------------------------------------------------

TEST_F(TweenWorld, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  GameObject& g = world.create("g");
  g.transform().set_local_position({1.5f, 2, 3});
  auto& rect = g.add<RectTransform>();
  rect.anchored_position = {10.4f, 20};
  // A strength per axis: x may leave its start by 2, y by 1, and z must not move at all.
  tweens.shake_position(g.transform(), 1.0, {2, 1, 0});
  tweens.shake_anchor(rect, 1.0, 30.0f, 10, 90, true);
  bool moved = false;
  // 59 frames stay just inside the 1 s length; the 60th, stepped after the loop, is the end.
  for (int f = 0; f < 59; ++f) {
    world.step();
    const Vector3 off = g.transform().local_position() - Vector3(1.5f, 2, 3);
    EXPECT_LE(std::abs(off.x), 2.0001f);
    EXPECT_LE(std::abs(off.y), 1.0001f);
    EXPECT_EQ(off.z, 0.0f);
    // Without this a shake that did nothing would satisfy all the limits above.
    moved = moved || glm::length(off) > 0.1f;
    // Snapped to whole units while it shakes.
    EXPECT_EQ(rect.anchored_position.x, std::round(rect.anchored_position.x));
    // The strength is 30. Snapping can shift each coordinate by up to 0.5, together about 0.71, so
    // 31 leaves room for it.
    EXPECT_LE(glm::length(rect.anchored_position - Vector2(10.4f, 20)), 31.0f);
  }
  EXPECT_TRUE(moved);
  world.step();
  EXPECT_EQ(g.transform().local_position(), Vector3(1.5f, 2, 3));
  // The end restores the start value itself, 10.4, and not a snapped 10.
  EXPECT_EQ(rect.anchored_position, Vector2(10.4f, 20));
}

TEST_F(TweenWorld, ShakeReplaysTheSameWithTheSameSeed) {
  // Records the position after each of the 30 frames of a shake in a World built with the given
  // seed, so two paths can be compared exactly, frame by frame.
  auto path = [](std::uint32_t seed) {
    WorldOptions options;
    options.seed = seed;
    World w(options);
    GameObject& g = w.create("g");
    w.tweens().shake_position(g.transform(), 0.5, 1.0f);
    std::vector<Vector3> out;
    for (int f = 0; f < 30; ++f) {
      w.step();
      out.push_back(g.transform().local_position());
    }
    return out;
  };
  EXPECT_EQ(path(7), path(7));
  // One differing frame is enough here. The last frame is back at the start position whatever the
  // seed.
  EXPECT_NE(path(7), path(8));
}

TEST_F(TweenWorld, PunchSwingsTowardsThePunchAndSettlesBack) {
  GameObject& g = world.create("g");
  g.transform().set_local_scale(Vector3(1));
  tweens.punch_scale(g.transform(), Vector3(0.5f), 1.0, 2, 0.0f);
  float peak = 1, low = 1;
  for (int f = 0; f < 59; ++f) {
    world.step();
    peak = std::max(peak, g.transform().local_scale().x);
    low = std::min(low, g.transform().local_scale().x);
  }
  // The punch of 0.5 on a scale of 1 may reach 1.5 at most. The lower limit only asks for a clear
  // swing, since frames need not fall on its peak.
  EXPECT_GT(peak, 1.3f);
  EXPECT_LE(peak, 1.5f);
  EXPECT_EQ(low, 1.0f);  // no elasticity: never swings below the start
  // The 60th frame ends the punch, which must then give back the exact starting scale without any
  // rounding left over.
  world.step();
  EXPECT_EQ(g.transform().local_scale(), Vector3(1));
}

TEST_F(TweenWorld, PunchElasticityScalesTheSwingBackPastTheStart) {
  // How far below its start a punched scale dips, for each elasticity; the shake setting of
  // the same name (randomness) must not leak into it.
  auto dip = [](float elasticity) {
    World w;
    GameObject& g = w.create("g");
    w.tweens().punch_scale(g.transform(), Vector3(1.0f), 1.0, 3, elasticity);
    // Runs beside the punch on the same object but moves only its position, so it cannot change
    // the scale unless its setting of 45 is mixed up with the elasticity.
    w.tweens().shake_position(g.transform(), 1.0, 1.0f, 10, 45.0f);
    float low = 1;
    for (int f = 0; f < 60; ++f) {
      w.step();
      low = std::min(low, g.transform().local_scale().x);
    }
    // The start scale is 1, so this is the depth of the lowest swing and 0 if the scale stayed at
    // or above its start.
    return 1.0f - low;
  };
  const float full = dip(1.0f);
  EXPECT_GT(full, 0.3f);
  // The dip grows in proportion to the elasticity: half the setting gives half the depth.
  EXPECT_NEAR(dip(0.5f), full * 0.5f, 0.02f);
  EXPECT_EQ(dip(0.0f), 0.0f);
  EXPECT_EQ(dip(7.0f), full);  // clamped to 1
}

// ---- killing and dead targets -------------------------------------------------------------------

TEST_F(TweenWorld, KillByTargetWithAndWithoutCompleting) {
  // The same setup is run with and without completing. Object a carries three tweens on two
  // targets, its transform and its image, and b carries one that no kill may touch.
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "just kill");
    World w;
    Tweens& tw = w.tweens();
    GameObject& a = w.create("a");
    GameObject& b = w.create("b");
    Image& img = a.add<Image>();
    img.set_fill_amount(0);
    int a_done = 0, b_done = 0;
    tw.move(a.transform(), {10, 0, 0}, 1.0).on_complete([&a_done] { ++a_done; });
    // Endless, so it has no natural end; killing it with completion still has to put it somewhere,
    // and the check below expects its target of 2.
    tw.scale(a.transform(), 2.0f, 1.0).loops(-1, LoopType::Yoyo);
    tw.fill(img, 1, 1.0);
    tw.move(b.transform(), {10, 0, 0}, 1.0).on_complete([&b_done] { ++b_done; });
    w.run_frames(30);
    // Only the move and the scale count; the fill has the image as its target although both sit on
    // one object.
    EXPECT_EQ(tw.count(a.transform()), 2);
    // Kept so that a plain kill can be shown to leave the value where it was, neither finished nor
    // put back.
    const float mid = a.transform().position().x;

    EXPECT_EQ(tw.kill(a.transform(), complete), 2);
    EXPECT_EQ(tw.count(a.transform()), 0);
    EXPECT_EQ(tw.count(img), 1);  // another target on the same object
    EXPECT_EQ(a_done, complete ? 1 : 0);
    EXPECT_EQ(a.transform().position().x, complete ? 10.0f : mid);
    EXPECT_EQ(a.transform().local_scale(), complete ? Vector3(2) : a.transform().local_scale());

    // The object form reaches every target on it.
    EXPECT_EQ(tw.kill(a, complete), 1);
    EXPECT_EQ(img.fill_amount() == 1.0f, complete);
    // Runs b's tween past its end, and shows that a's callback does not run a second time
    // afterwards.
    w.run_frames(60);
    EXPECT_EQ(a_done, complete ? 1 : 0);
    EXPECT_EQ(b_done, 1);
    EXPECT_EQ(b.transform().position().x, 10.0f);
  }
}

TEST_F(TweenWorld, TweenOfADestroyedTargetIsKilledQuietly) {
  GameObject& g = world.create("g");
  Image& img = world.create("img").add<Image>();
  int calls = 0;
  Tween move = tweens.move(g.transform(), {5, 0, 0}, 1.0).on_complete([&calls] { ++calls; });
  tweens.fill(img, 0, 1.0).on_complete([&calls] { ++calls; });
  float v = 0;
  // A value tween has no target object of its own, so link() ties its life to g; without it the
  // tween would go on after g is destroyed.
  tweens.value(0, 1, 1.0, [&v](float x) { v = x; }).link(g).on_complete([&calls] { ++calls; });
  seconds(0.3);
  world.destroy(g);
  world.destroy(img);
  seconds(1.0);
  // Destroying a target neither completes its tween nor runs on_complete, so callbacks cannot be
  // relied on for cleaning up after a destroyed object.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.active());
  EXPECT_EQ(tweens.alive(), 0u);
  // OutQuad at 0.3 s is 1 - 0.7 * 0.7 = 0.51. The limit of 0.6 leaves room for a further frame
  // before the destruction takes effect, yet is far from the end value of 1.
  EXPECT_LT(v, 0.6f);
}

// ---- floats written directly ------------------------------------------------------------------

// A tween that writes its float gives, frame by frame, exactly what the same tween hands a
// setter: through delays, loop boundaries, yoyo plays, real time and its end.
TEST_F(TweenWorld, FloatTargetTakesTheSameValuesAsASetter) {
  struct Case {
    const char* name;
    // Applied to both tweens alike, so that any difference between them comes from the way the
    // value is written.
    std::function<void(Tween&)> options;
    // Selects the "to" form, which takes its start value from the float when the play begins
    // instead of being given one.
    bool from_target;
  };
  const std::vector<Case> cases = {
      {"plain", [](Tween&) {}, false},
      {"eased, delayed", [](Tween& t) { t.ease(Ease::InOutSine).delay(0.25); }, false},
      {"yoyo of three", [](Tween& t) { t.ease(Ease::OutBack).loops(3, LoopType::Yoyo); }, false},
      {"forever restart, delayed", [](Tween& t) { t.ease(Ease::Linear).loops(-1).delay(0.1); }, false},
      {"real time", [](Tween& t) { t.real_time().loops(2, LoopType::Yoyo); }, false},
      {"from the float at its start", [](Tween& t) { t.delay(0.2).ease(Ease::InQuad); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    float direct = 3, through = 3;
    Tween a = c.from_target ? w.tweens().to(&direct, 7, 0.4) : w.tweens().value(&direct, 3, 7, 0.4);
    Tween b = c.from_target ? w.tweens().to([&through] { return through; }, [&through](float v) { through = v; }, 7, 0.4)
                            : w.tweens().value(3, 7, 0.4, [&through](float v) { through = v; });
    c.options(a);
    c.options(b);
    w.step();
    // In the "to" case the delay of 0.2 s is still running, so the new value becomes its start. A
    // tween already playing simply overwrites the 5 in the next step.
    direct = through = 5;  // before either starts: the "to" form starts from here
    // At half speed the 120 frames are one second of game time but two of real time, so the
    // real-time case does not get the same timing as the others.
    w.time().set_time_scale(0.5);
    for (int f = 0; f < 120; ++f) {
      w.step();
      // A getter's tween takes the general way every frame, which rounds a hair differently.
      if (c.from_target) {
        ASSERT_NEAR(direct, through, 1e-5f) << "frame " << f;
      } else {
        ASSERT_EQ(direct, through) << "frame " << f;
      }
    }
    // By now some cases have finished and others still run; the two forms must agree on that as
    // well.
    EXPECT_EQ(a.active(), b.active());
  }
}

// Every frame's value of a looping tween, in either form, from its plays as the formula has
// them: forwards, backwards in a yoyo's odd plays, restarted, after a delay.
TEST_F(TweenWorld, LoopingTweenValuesFollowTheirPlaysFrameByFrame) {
  struct Case {
    Ease ease;
    int loops;
    LoopType type;
    double delay;
  };
  const Case cases[] = {
      {Ease::Linear, 3, LoopType::Yoyo, 0.0},    {Ease::OutQuad, 4, LoopType::Yoyo, 0.0},
      {Ease::InOutSine, -1, LoopType::Restart, 0.0}, {Ease::Linear, -1, LoopType::Yoyo, 0.15},
      {Ease::OutBack, 2, LoopType::Restart, 0.1},
  };
  // 30 frames a play, so the ends of the plays fall on whole frames when there is no delay.
  constexpr double kPlay = 0.5;
  for (const Case& c : cases) {
    for (const bool direct : {false, true}) {
      SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart") + " delay " +
                   std::to_string(c.delay) + (direct ? " float" : " setter"));
      World w;
      float v = -1;
      Tween t = direct ? w.tweens().value(&v, 2, 4, kPlay) : w.tweens().value(2, 4, kPlay, [&v](float x) { v = x; });
      t.ease(c.ease).loops(c.loops, c.type).delay(c.delay);
      for (int f = 1; f <= 150; ++f) {
        w.step();
        const double local = f / 60.0 - c.delay;
        const double plays = local / kPlay;
        // On a boundary the value may belong to the end of one play or the start of the next,
        // which differ for a restart, so such frames are left out.
        if (local < 0 || std::abs(plays - std::round(plays)) < 1e-6) continue;  // waiting, or on a boundary
        if (c.loops > 0 && plays > c.loops) {
          // Past the last play the value rests: at the start, 2, after an even number of yoyo
          // plays, and otherwise at the end, 4.
          EXPECT_EQ(v, c.type == LoopType::Yoyo && c.loops % 2 == 0 ? 2.0f : 4.0f) << "frame " << f;
          continue;
        }
        const double k = std::floor(plays);
        double p = plays - k;
        // A backward play runs the progress from 1 to 0 before the ease is applied. In the linear
        // yoyo at frame 40, plays is 1.333, so k is 1 and p goes from 0.333 to 0.667, which gives
        // 2 + 2 * 0.667 = 3.333.
        if (c.type == LoopType::Yoyo && static_cast<long>(k) % 2 == 1) p = 1.0 - p;
        ASSERT_NEAR(v, 2.0f + 2.0f * ease(c.ease, static_cast<float>(p)), 1e-4f) << "frame " << f;
      }
    }
  }
}

TEST_F(TweenWorld, KilledOrDestroyedFloatTargetIsNeverWrittenAgain) {
  // Outside the tween's range of 0 to 1, so any later write would show.
  constexpr float kUntouched = 42;
  struct Case {
    const char* name;
    // Ends the tween of `v` (made by `t`, linked to `owner`) half way through.
    std::function<void(World&, Tween&, float& v, GameObject& owner)> end;
    bool ends_the_neighbour = false;
    bool at_frame_end = false;  // destruction waits for the end of the next frame
  };
  const std::vector<Case> cases = {
      {"killed by its float", [](World& w, Tween&, float& v, GameObject&) { EXPECT_EQ(w.tweens().kill(&v), 1); }},
      {"killed by its handle", [](World&, Tween& t, float&, GameObject&) { t.kill(); }},
      {"owner destroyed", [](World& w, Tween&, float&, GameObject& owner) { w.destroy(owner); }, false, true},
      {"killed by all", [](World& w, Tween&, float&, GameObject&) { EXPECT_EQ(w.tweens().kill_all(), 2); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& owner = w.create("owner");
    float v = 0, other = 0;
    bool completed = false;
    Tween t = w.tweens().value(&v, 0, 1, 1.0).link(owner).on_complete([&completed] { completed = true; });
    w.tweens().value(&other, 0, 1, 1.0);  // a neighbour in the run that goes on
    w.run_frames(30);
    // The tween has to be writing before it is ended, or the checks that follow would prove
    // nothing.
    ASSERT_GT(v, 0.0f);
    c.end(w, t, v, owner);
    // Until the destruction has taken effect the tween may still write. Setting the marker value
    // before this step could let that last write overwrite it.
    if (c.at_frame_end) w.step();
    v = kUntouched;
    w.run_frames(60);
    EXPECT_EQ(v, kUntouched);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.active());
    // 30 and 60 frames take the neighbour past its 1 s length, so it must have finished as if
    // nothing had happened next to it.
    if (!c.ends_the_neighbour) {
      EXPECT_EQ(other, 1.0f);
    }
  }
}

// A setter that kills a tween further on in the run stops it in that very frame.
TEST_F(TweenWorld, SetterKillingALaterTweenStopsItInTheSameFrame) {
  float later = 0;
  int frames = 0;
  // Declared empty before the setter that captures it by reference, because the tween it will
  // stand for has to be made second to come later in the run.
  Tween victim;
  tweens.value(0, 1, 1.0, [&](float) {
    if (++frames == 20) {
      victim.kill();
      // Written after the kill. If the victim were still processed in this frame it would
      // overwrite the 42 with its own value.
      later = 42;
    }
  });
  victim = tweens.value(&later, 0, 1, 1.0);
  seconds(0.5);
  EXPECT_EQ(later, 42.0f);
  // Only the tween with the setter is left; it is half way through its length of 1 s.
  EXPECT_EQ(tweens.alive(), 1u);
}

TEST_F(TweenWorld, OptionsChangedWhileRunningTakeEffectAtTheNextFrame) {
  float v = 0;
  Tween t = tweens.value(&v, 0, 1, 1.0);
  world.run_frames(30);
  EXPECT_NEAR(v, ease(Ease::OutQuad, 0.5f), 1e-5f);
  t.ease(Ease::Linear);
  world.step();
  // Frame 31 on the new ease. The time already played is kept, so the value moves over to the
  // linear curve at 31/60 instead of starting again.
  EXPECT_NEAR(v, 31.0f / 60.0f, 1e-5f);
  t.delay(0.5);  // the play now starts later: back near its start
  world.step();
  // The delay is taken off the time already passed: 32/60 - 0.5 = 0.033.
  EXPECT_NEAR(v, 32.0f / 60.0f - 0.5f, 1e-5f);
  t.loops(2, LoopType::Yoyo);
  // That makes frame 105, or 1.75 s; less the delay of 0.5 s it is 1.25 s.
  world.run_frames(73);  // 1.25 s into its plays: a quarter of the way back
  EXPECT_NEAR(v, 0.75f, 1e-4f);
  // Frame 165 is 2.75 s, past the end at 0.5 + 2 * 1.0 = 2.5 s. Two yoyo plays finish at the start
  // value, 0.
  world.run_frames(60);
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(t.active());
}

// Pairs of tweens on one float, made one after the other: the later one wins while it runs,
// whatever the eases, forms and lengths around it, as tweens end and leave the run.
TEST_F(TweenWorld, LaterTweenWinsAsTweensAroundItEnd) {
  constexpr std::size_t kPairs = 12;
  const Ease eases[] = {Ease::OutQuad, Ease::OutQuad, Ease::InOutSine, Ease::Linear};
  // Given its full size before the loop because tweens keep pointers to the elements; growing it
  // later could move them.
  std::vector<float> v(kPairs, 0.0f);
  std::vector<double> later_length(kPairs);
  for (std::size_t j = 0; j < kPairs; ++j) {
    // Lengths run from 0.1 to 0.5 s, so the later tweens leave the run at different frames and not
    // in the order they were made.
    later_length[j] = 0.1 * static_cast<double>(j % 5 + 1);
    // The earlier tween of a pair writes 1 to 2 and the later one -1 to -2, so the sign of the
    // float tells which of them wrote last.
    tweens.value(&v[j], 1, 2, 2.0).ease(eases[j % 4]);
    // Odd pairs give the later tween a setter, even ones the float itself, so both forms sit mixed
    // together in the run.
    if (j % 2) {
      tweens.value(-1, -2, later_length[j], [&v, j](float x) { v[j] = x; }).ease(eases[(j + 1) % 4]);
    } else {
      tweens.value(&v[j], -1, -2, later_length[j]).ease(eases[(j + 3) % 4]);
    }
  }
  for (int f = 1; f <= 100; ++f) {
    world.step();
    const double t = (f - 1) / 60.0;  // time into the tweens (they first move in frame 1)
    for (std::size_t j = 0; j < kPairs; ++j) {
      // The frames around an end are left unchecked. For a length of 0.1 s the value must be
      // negative up to frame 5 and positive from frame 8.
      if (t + 1.0 / 60.0 < later_length[j] - 1e-9) {
        ASSERT_LT(v[j], 0.0f) << "pair " << j << " frame " << f;
      } else if (t > later_length[j] + 1e-9) {
        ASSERT_GT(v[j], 0.0f) << "pair " << j << " frame " << f;
      }
    }
  }
  // 100 frames are about 1.67 s, so the earlier tweens of 2 s all still run while the later ones
  // have gone.
  EXPECT_EQ(tweens.alive(), kPairs);
}

TEST_F(TweenWorld, SequenceGoesOnWithoutAStepWhoseTargetWasDestroyed) {
  GameObject& gone = world.create("gone");
  GameObject& kept = world.create("kept");
  std::vector<std::string> log;
  Sequence s = tweens.sequence();
  s.append(tweens.move(gone.transform(), {1, 0, 0}, 1.0).on_complete([&log] { log.push_back("gone done"); }));
  // Joined, so it starts together with the move appended just before instead of after it.
  s.join(tweens.move(kept.transform(), {2, 0, 0}, 1.0));
  s.append_callback([&log] { log.push_back("end"); });
  s.on_complete([&log] { log.push_back("complete"); });
  seconds(0.5);
  world.destroy(gone);
  seconds(1.0);
  // The lost step gives no callback of its own, but the sequence keeps its times: the appended
  // callback still comes after 1 s and the sequence still completes.
  EXPECT_EQ(log, (std::vector<std::string>{"end", "complete"}));
  EXPECT_EQ(kept.transform().position(), Vector3(2, 0, 0));
  EXPECT_EQ(tweens.alive(), 0u);
}

TEST_F(TweenWorld, StaleHandleDoesNothingToTheTweenThatReusedItsSlot) {
  float a = 0, b = 0;
  Tween first = tweens.value(0, 1, 0.0, [&a](float x) { a = x; });
  world.step();
  EXPECT_FALSE(first.active());
  Tween second = tweens.value(0, 1, 1.0, [&b](float x) { b = x; }).ease(Ease::Linear);
  // The test depends on this reuse. With different slots the calls on the old handle would prove
  // nothing about the new tween.
  ASSERT_EQ(second.slot(), first.slot());  // the pool reused it
  first.kill(true);
  // Had either option reached the new tween, a delay of 5 s would keep it at 0 and endless loops
  // would keep it active.
  first.delay(5).loops(-1);
  seconds(1.0);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(second.active());
}

TEST_F(TweenWorld, CallbacksMayKillAndMakeTweens) {
  float v = 0, w = 0;
  Tween self;
  // Captures the handle by reference, as it is only filled in once value() returns. The setter
  // does not run before the next update, so it finds the handle set.
  self = tweens.value(0, 1, 1.0, [&](float x) {
    v = x;
    if (x > 0.5f) self.kill();
  });
  Tween other = tweens.value(0, 1, 5.0, [](float) {});
  tweens.value(0, 1, 0.9, [](float) {}).on_complete([&] {
    // Called from inside a callback, while the tweens are being run. The tween made on the next
    // line comes after the kill and must survive it.
    tweens.kill_all();
    tweens.value(0, 2, 0.1, [&w](float x) { w = x; });
  });
  seconds(1.1);
  EXPECT_FALSE(other.active());
  // OutQuad passes 0.5 about 0.3 s in, where the setter kills its own tween, so the value stops a
  // little above 0.5.
  EXPECT_LT(v, 0.7f);
  // The callback runs at 0.9 s and the new tween takes 0.1 s, so 1.1 s leaves it time to finish.
  EXPECT_EQ(w, 2.0f);
  EXPECT_EQ(tweens.alive(), 0u);
}

TEST_F(TweenWorld, NonFiniteTimesAreRefusedWithAWarning) {
  // Each case feeds a non-finite time in and shows what the tween or call does instead,
  // half a second and a second later.
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    // Does its work before any frame has run; the float and the counter belong to the loop below
    // and outlive the World's tweens' use of them.
    std::function<void(World&, float& v, int& calls)> make;
    float v_half;
    int calls_half;
    float v_end;
    int calls_end;
  };
  const Case cases[] = {
      {"a duration is zero",
       [&](World& w, float& v, int& calls) {
         w.tweens().value(0, 1, nan, [&v](float x) { v = x; }).on_complete([&calls] { ++calls; });
         w.tweens().value(0, 1, inf, [&v](float x) { v = x; }).on_complete([&calls] { ++calls; });
       },
       1.0f, 2, 1.0f, 2},
      {"a delay keeps its value",
       [&](World& w, float& v, int&) {
         // Both refused delays leave the earlier 0.25 s in place. The linear value is therefore
         // 0.25 at half a second and 0.75 at one second.
         w.tweens().value(0, 1, 1.0, [&v](float x) { v = x; }).ease(Ease::Linear).delay(0.25).delay(nan).delay(inf);
       },
       0.25f, 0, 0.75f, 0},
      {"an interval is not added",
       [&](World& w, float&, int& calls) {
         // Only the 0.75 s interval counts, so the sequence is still running at the first check
         // and complete at the second.
         w.tweens().sequence().append_interval(inf).prepend_interval(nan).append_interval(0.75).on_complete(
             [&calls] { ++calls; });
       },
       0.0f, 0, 0.0f, 1},
      {"a step at no time is not added and runs on its own",
       [&](World& w, float& v, int& calls) {
         Sequence s = w.tweens().sequence();
         // A tween the sequence refuses is not lost: it plays by itself and reaches 1 within its
         // 0.5 s. The refused callback on the next line, by contrast, does not run.
         s.insert(nan, w.tweens().value(0, 1, 0.5, [&v](float x) { v = x; }));
         s.insert_callback(inf, [&calls] { ++calls; });
         s.append_interval(2.0);
       },
       1.0f, 0, 1.0f, 0},
      {"a delayed call waits no time",
       [&](World& w, float&, int& calls) {
         w.tweens().after_game(nan, [&calls] { ++calls; });
         w.tweens().after_real(inf, [&calls] { ++calls; });
       },
       0.0f, 2, 0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    float v = 0;
    int calls = 0;
    c.make(w, v, calls);
    // Checked before the first frame, so the warning has to come from the call that was given the
    // time.
    EXPECT_TRUE(w.log().contains("must be a finite number of seconds"));
    w.run_frames(30);
    EXPECT_NEAR(v, c.v_half, 1e-4f);
    EXPECT_EQ(calls, c.calls_half);
    w.run_frames(30);
    EXPECT_NEAR(v, c.v_end, 1e-4f);
    EXPECT_EQ(calls, c.calls_end);
  }
}

// ---- delayed calls ------------------------------------------------------------------------------

TEST_F(TweenWorld, DelayedCallsRunOnTheirOwnClock) {
  world.time().set_time_scale(0.5f);
  std::vector<std::string> log;
  GameObject& g = world.create("owner");
  // The label takes the frame from the real clock for both kinds of call. At scale 0.5 one game
  // second takes two real ones, so this call is due at frame 120.
  tweens.after_game(1.0, [&] { log.push_back("game " + std::to_string(std::lround(real_now() * 60))); });
  tweens.after_real(1.0, [&] { log.push_back("real " + std::to_string(std::lround(real_now() * 60))); });
  DelayedCall cancelled = tweens.after_real(0.5, [&] { log.push_back("cancelled"); });
  // Linked to g, which is destroyed before the 0.5 s are over, so the call must be dropped.
  tweens.after_real(0.5, [&] { log.push_back("linked"); }, &g);
  EXPECT_TRUE(tweens.pending(cancelled));
  tweens.cancel(cancelled);
  EXPECT_FALSE(tweens.pending(cancelled));
  world.destroy(g);
  seconds(3.0);
  // Only these two may appear: the cancelled and the linked call leave no trace, and the shorter
  // real-time wait comes first although it was asked for second.
  EXPECT_EQ(log, (std::vector<std::string>{"real 60", "game 120"}));
}

TEST_F(TweenWorld, RealTimeDelayedCallRunsWhileTheGameIsPaused) {
  world.time().set_time_scale(0);
  int real = 0, game = 0;
  tweens.after_real(0.2, [&real] { ++real; });
  tweens.after_game(0.2, [&game] { ++game; });
  seconds(1.0);
  // One run in five times its delay: a delayed call does not repeat.
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
}

// ---- sequences ----------------------------------------------------------------------------------

TEST_F(TweenWorld, SequenceStartsStepsAndCallbacksAtTheirTimes) {
  // Two steps per waypoint i, each preceded by a pause of i seconds: moves start at 0, 3, 8
  // and turns at 1, 5, 11. Callbacks inserted at 2.5 and appended at the end.
  GameObject& g = world.create("path");
  std::vector<std::string> log;
  auto at = [&](const std::string& what) {
    // The label is copied into the callback, which runs long after at() has returned. It notes the
    // frame by the game clock, which at scale 1 matches the frame number.
    return [&log, this, what] { log.push_back(what + "@" + std::to_string(std::lround(now() * 60))); };
  };
  Sequence s = tweens.sequence();
  for (int i = 0; i < 3; ++i) {
    const auto fi = static_cast<float>(i);
    s.append_interval(i);
    s.append(tweens.move(g.transform(), {fi, fi, 0}, 1.0).on_start(at("move" + std::to_string(i))));
    s.append_interval(i);
    s.append(tweens.rotate(g.transform(), {0, 10 * fi + 10, 0}, 1.0).on_start(at("turn" + std::to_string(i))));
  }
  // Inserted steps and callbacks stand at a time of their own and do not push the appended ones
  // back.
  s.insert_callback(2.5, at("inserted"));
  s.insert(0.5, tweens.value(0, 1, 0.25, [](float) {}).on_complete(at("inner done")));
  s.append_callback(at("end"));
  s.on_complete(at("complete"));
  // Each waypoint takes two pauses of i seconds and two steps of 1 s: 2 + 4 + 6 = 12. The
  // insertions lie within that and add nothing.
  EXPECT_DOUBLE_EQ(s.duration(), 12.0);
  seconds(13.0);
  // The first move starts on frame 1, as nothing runs before the first update. The inner tween
  // starts at 0.5 s and lasts 0.25 s, hence frame 45. On the last frame the appended callback
  // comes before the sequence's own completion.
  EXPECT_EQ(log, (std::vector<std::string>{"move0@1", "inner done@45", "turn0@60", "inserted@150", "move1@180",
                                           "turn1@300", "move2@480", "turn2@660", "end@720", "complete@720"}));
  EXPECT_EQ(g.transform().position(), Vector3(2, 2, 0));
  EXPECT_NEAR(g.transform().euler_angles().y, 30.0f, 1e-3f);
}

TEST_F(TweenWorld, SequenceWithRestartLoopsReplaysFromTheStart) {
  float v = -1;
  int ticks = 0;
  Sequence s = tweens.sequence();
  s.append(tweens.value(0, 1, 1.0, [&v](float x) { v = x; }).ease(Ease::Linear));
  // A callback at time 0 belongs to each play, so three loops must run it three times.
  s.insert_callback(0.0, [&ticks] { ++ticks; });
  s.loops(3);
  seconds(1.5);
  // At 1.5 s the second play is half done, which shows that the step starts again from 0.
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  seconds(1.5);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(s.active());
}

TEST_F(TweenWorld, YoyoSequencePlaysBackToItsStart) {
  // Two scale steps as a heartbeat: there and back again.
  GameObject& heart = world.create("heart");
  Sequence s = tweens.sequence();
  s.append(tweens.scale(heart.transform(), {1, 0.9f, 1}, 1.0));
  // Starts from the scale the first step left, (1, 0.9, 1), so x falls while y rises back to 1.
  s.append(tweens.scale(heart.transform(), {0.9f, 1, 1}, 1.0));
  s.loops(2, LoopType::Yoyo).real_time();
  world.time().set_time_scale(0);
  seconds(2.0);
  EXPECT_EQ(heart.transform().local_scale(), Vector3(0.9f, 1, 1));
  // At 3 s the second step has been played backwards and the scale is back where that step began.
  seconds(1.0);
  EXPECT_NEAR(heart.transform().local_scale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(heart.transform().local_scale().y, 0.9f, 1e-4f);
  seconds(1.0);
  // The last frame has to put back the very scale the sequence began with, so this is exact where
  // the check at 3 s allows a small difference.
  EXPECT_EQ(heart.transform().local_scale(), Vector3(1));
  EXPECT_FALSE(s.active());
}

TEST_F(TweenWorld, KilledSequenceTakesItsStepsWithIt) {
  float v = 0;
  Tween step = tweens.value(0, 1, 1.0, [&v](float x) { v = x; });
  Sequence s = tweens.sequence().append(step);
  seconds(0.5);
  EXPECT_TRUE(step.active());
  // Completing the sequence also completes the step inside it, so the value jumps from its
  // half-way point to its end.
  s.kill(true);
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(step.active());
  // The pool is counted after one more frame, when the killed tweens have been taken out.
  world.step();
  EXPECT_EQ(tweens.alive(), 0u);
}

TEST_F(TweenWorld, SequencePlaysAStepWhoseLoopsWereSetAfterItWasAdded) {
  float v = 0;
  int done = 0;
  Tween step = tweens.value(0, 1, 1.0, [&v](float x) { v = x; }).ease(Ease::Linear);
  Sequence s = tweens.sequence().append(step);
  s.on_complete([&done] { ++done; });
  // The step's handle still takes options after the step was added. The sequence must ask for the
  // length anew, since the one at the time of adding was 1 s.
  step.loops(2, LoopType::Yoyo);
  EXPECT_DOUBLE_EQ(s.duration(), 2.0);
  seconds(1.5);
  EXPECT_NEAR(v, 0.5f, 1e-3f);  // on its way back, not cut off after the first play
  EXPECT_EQ(done, 0);
  seconds(0.5);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenWorld, TweenOfAnotherWorldIsNotAddedToASequence) {
  World other;
  float mine = 0, theirs = 0;
  Sequence s = tweens.sequence();
  s.append(tweens.value(0, 1, 0.5, [&mine](float x) { mine = x; }));
  s.append(other.tweens().value(0, 1, 0.5, [&theirs](float x) { theirs = x; }));
  // The warning goes to the log of the sequence's world, not to that of the tween.
  EXPECT_TRUE(world.log().contains("another world"));
  EXPECT_DOUBLE_EQ(s.duration(), 0.5);
  seconds(1.0);
  // The fixture's frames do not move the other world, which needs its own before its tween can
  // finish.
  other.run_frames(60);
  EXPECT_EQ(mine, 1.0f);
  EXPECT_EQ(theirs, 1.0f);  // still runs in its own world
}

TEST_F(TweenWorld, StepsCannotJoinAStartedSequenceOrTwoSequences) {
  Sequence a = tweens.sequence();
  Sequence b = tweens.sequence();
  float v = 0;
  Tween step = tweens.value(0, 1, 1.0, [&v](float x) { v = x; });
  a.append(step);
  // Refused, because the step already belongs to a.
  b.append(step);
  b.append(a);
  a.append(b);  // would nest the sequences in each other
  EXPECT_TRUE(world.log().contains("cannot be added"));
  EXPECT_DOUBLE_EQ(a.duration(), 1.0);
  // This second is the nested a. Had b taken the step as well, its length would be 2.
  EXPECT_DOUBLE_EQ(b.duration(), 1.0);
  seconds(2.0);
  EXPECT_EQ(v, 1.0f);
}

}  // namespace
