/*
 * Steps a world in fixed frames of 0.02 s and compares where a mover or a spinning wheel ends up
 * with hand-computed values. The fixture builds a fresh world and mover for each path test, and
 * nothing moves until the test calls start_move. At 5 m/s one second covers 5 m, so the 10 m legs
 * take 2 s each and the whole path 4 s.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "platform/vehicles/ConstantRotation.h"
#include "platform/vehicles/WaypointMover.h"

using namespace engine;
using namespace platform;

namespace {

// An L-shaped path: 10 m along x, then 10 m along z, at 5 m/s.
struct WaypointMoverTest : ::testing::Test {
  World world;
  WaypointMover* mover = nullptr;
  void SetUp() override {
    world.time().set_real_frame_length(0.02);
    mover = &world.create("Traffic").add<WaypointMover>();
    mover->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    mover->speed = 5.0f;
    mover->loop = PathLoop::Once;
  }
  Vector3 pos() const { return mover->transform().position(); }
};

TEST_F(WaypointMoverTest, PausedWithZeroStandsUntilResumed) {
  mover->start_move();
  world.run_for(1.0);
  EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
  // A pause of 0 has no end of its own: ten seconds later the mover is still at 5 m, and only
  // resume sets it going.
  mover->pause(0.0f);
  world.run_for(10.0);
  EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
  EXPECT_EQ(mover->state(), WaypointMover::State::Paused);
  mover->resume();
  // Two seconds add 10 m to the 5 m already covered: 5 m to the corner at (10, 0, 0), then 5 m
  // along z.
  world.run_for(2.0);  // round the corner
  EXPECT_NEAR(glm::length(pos() - Vector3(10, 0, 5)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(mover->transform().forward() - Vector3(0, 0, 1)), 0.0f, 1e-4f) << "faces its way";
}

TEST_F(WaypointMoverTest, TimedPauseMovesOnByItself) {
  mover->start_move();
  mover->pause(2.0f);
  world.run_for(1.9);
  EXPECT_NEAR(pos().x, 0.0f, 1e-3f);
  world.run_for(1.1);
  // Of the 3 s run, 2 s are the pause, which leaves 1 s or 5 m of travel. The 0.2 m tolerance
  // allows two frames of 0.1 m around the end of the pause.
  EXPECT_NEAR(pos().x, 5.0f, 0.2f);
  EXPECT_TRUE(mover->moving());
}

TEST_F(WaypointMoverTest, ResetAndStartBeginThePathAgain) {
  mover->start_move();
  world.run_for(3.0);
  EXPECT_NEAR(glm::length(pos() - Vector3(10, 0, 5)), 0.0f, 1e-3f);

  mover->reset();
  EXPECT_EQ(pos(), Vector3(0, 0, 0));
  world.run_for(1.0);
  EXPECT_EQ(pos(), Vector3(0, 0, 0)) << "reset stands at the start";

  mover->start_move();
  world.run_for(1.0);
  EXPECT_NEAR(glm::length(pos() - Vector3(5, 0, 0)), 0.0f, 1e-3f);

  // Start while paused half-way: from the start of the path again, moving.
  mover->pause(0.0f);
  mover->start_move();
  EXPECT_EQ(pos(), Vector3(0, 0, 0));
  world.run_for(1.0);
  EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
}

TEST_F(WaypointMoverTest, StopsAtTimeScaleZero) {
  mover->start_move();
  world.run_for(1.0);
  world.time().set_time_scale(0.0f);
  // At scale 0 these five seconds add no distance, so the next second at scale 1 covers exactly
  // the remaining 5 m to the corner.
  world.run_for(5.0);
  EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
  world.time().set_time_scale(1.0f);
  world.run_for(1.0);
  EXPECT_NEAR(pos().x, 10.0f, 1e-3f);
}

TEST_F(WaypointMoverTest, OnceStopsAtTheEndAndLoopRunsBackToTheStart) {
  mover->start_move();
  world.run_for(10.0);
  EXPECT_EQ(mover->state(), WaypointMover::State::Finished);
  EXPECT_EQ(pos(), Vector3(10, 0, 10));

  mover->loop = PathLoop::Loop;
  mover->start_move();
  world.run_for(4.0 + 1.0);  // both legs, then 5 m of the closing leg back towards the start
  EXPECT_TRUE(mover->moving());
  // The closing leg is the diagonal from the last point to the first, so 5 m along it is about
  // (6.46, 0, 6.46).
  const Vector3 on_closing_leg = Vector3(10, 0, 10) + glm::normalize(Vector3(-10, 0, -10)) * 5.0f;
  EXPECT_NEAR(glm::length(pos() - on_closing_leg), 0.0f, 1e-3f);
}

TEST(ConstantRotation, SpinsWhileEnabledInGameTime) {
  World world;
  world.time().set_real_frame_length(0.02);
  auto& wheel = world.create("wheel1").add<ConstantRotation>();
  wheel.degrees_per_second = 90.0f;
  world.run_for(1.0);
  const Vector3 up_after_quarter = wheel.transform().up();
  // A quarter turn takes up from +y to +z. The later checks compare exactly, because a disabled or
  // time-stopped wheel must not turn at all.
  EXPECT_NEAR(glm::length(up_after_quarter - Vector3(0, 0, 1)), 0.0f, 1e-3f);
  wheel.set_enabled(false);
  world.run_for(1.0);
  EXPECT_EQ(wheel.transform().up(), up_after_quarter);
  wheel.set_enabled(true);
  world.time().set_time_scale(0.0f);
  world.run_for(1.0);
  EXPECT_EQ(wheel.transform().up(), up_after_quarter);
}

}  // namespace
