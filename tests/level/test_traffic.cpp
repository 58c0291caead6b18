// Traffic and barriers on the gameplay fixture: spinning wheels, a rammed vehicle that starts
// its route again, a vehicle that waits while the player stands in front of it, and the boom
// barrier; the level's vehicle meets them through the physics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/LevelOnFixture.h"
#include "engine/anim/Animator.h"
#include "level/BarrierControl.h"
#include "level/TrafficAI.h"
#include "level/TrafficControlScript.h"
#include "platform/vehicles/WaypointMover.h"

namespace level_test {
namespace {

using platform::WaypointMover;

// The player's hits on a traffic vehicle, beside its own reaction.
struct Hits : engine::Behaviour<Hits> {
  // Game times of the hits, oldest first. ram() watches the length of this list to notice a new
  // hit, so entries are added and never removed.
  std::vector<double> at;
  void on_collision_enter(const engine::Collision& c) override {
    // The other object of a collision can be null, so that is tested before its tag is read.
    if (c.game_object && c.game_object->compare_tag("Player")) at.push_back(world().time().game_time());
  }
};

class Traffic : public OnFixture {
 protected:
  // A solid traffic vehicle moved by its waypoint mover, across the road ahead of the player.
  GameObject& traffic_ahead(float metres, float speed = 2.0f) {
    // The route starts 2 m to the side of the player and `metres` ahead, then runs 200 m along x,
    // so it crosses the player's line. At the default speed of 2 the vehicle is straight ahead
    // after one second. The start is kept in path_start, from which from_start() measures.
    const Vector3 p = player().transform().position();
    path_start = p + Vector3(-2.0f, 0.0f, metres);
    return built(world, "Traffic", [&](GameObject& o) {
      o.transform().set_position(path_start);
      o.add<engine::BoxCollider>().size = {2.0f, 1.5f, 4.0f};
      // A kinematic body is moved by its mover and not by impacts, so a change in its distance
      // from the start comes from the route and not from a push.
      o.add<engine::Rigidbody>().is_kinematic = true;
      auto& mover = o.add<WaypointMover>();
      mover.points = {path_start, path_start + Vector3(200.0f, 0.0f, 0.0f)};
      mover.speed = speed;
      mover.start_on_enable = true;
    });
  }
  WaypointMover& mover(GameObject& o) { return *o.get<WaypointMover>(); }
  float from_start(GameObject& o) { return glm::length(o.transform().position() - path_start); }
  // Drives the player's vehicle from `from` into the traffic until they meet.
  void ram(GameObject& traffic, const Vector3& from) {
    // Sends the car off at 12 m/s along z and waits up to five seconds for one more player hit
    // than before. The recorder is reused on a second call, hence the comparison with the old
    // count. A failed ASSERT leaves only this function; the calling test carries on.
    GameObject& car = player();
    car.transform().set_position(from);
    body(car).velocity = Vector3(0.0f, 0.0f, 12.0f);
    Hits* hits = traffic.get<Hits>();
    if (!hits) hits = &traffic.add<Hits>();
    const std::size_t before = hits->at.size();
    ASSERT_TRUE(world.run_until([&] { return hits->at.size() > before; }, 5.0)) << "rammed";
    EXPECT_EQ(mover(traffic).state(), WaypointMover::State::Paused);
    // The car is stopped and put back so that it neither drives into the traffic again nor blocks
    // the restarted route.
    body(car).velocity = Vector3(0.0f);
    car.transform().set_position(from);
  }
  Vector3 path_start{0.0f};
};

TEST_F(Traffic, OnlyTheFirstFourWheelsSpinAndTheyKeepSpinningWhilePaused) {
  playing({0, "no", 4});
  GameObject& car = traffic_ahead(60.0f);
  game::TrafficAI& ai = car.add<game::TrafficAI>();
  for (int i = 0; i < 6; ++i) ai.wheels.emplace_back(&world.create("Wheel " + std::to_string(i), &car));
  EXPECT_EQ(ai.splineMove.get(), car.get<WaypointMover>());
  // With the mover paused the vehicle stays put, so any turning of the wheels comes from the
  // script itself.
  ai.splineMove->pause(0.0f);
  // Counts the physics steps it sees, beside the wheels' own turning.
  struct Steps : engine::Behaviour<Steps> {
    int n = 0;
    void on_physics_step() override { ++n; }
  };
  Steps& steps = car.add<Steps>();
  physics_steps(3);
  // Each physics step turns a wheel by 25 degrees about x, so three steps give 75. The steps are
  // counted on the vehicle itself, which keeps the expected angle right if the number differs.
  const engine::Quaternion turned = engine::euler({25.0f * static_cast<float>(steps.n), 0.0f, 0.0f});
  ASSERT_GT(steps.n, 0);
  for (int i = 0; i < 6; ++i) {
    const engine::Quaternion q = ai.wheels[static_cast<std::size_t>(i)]->transform().local_rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. Wheels 4 and 5 must still have the identity rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, i < 4 ? turned : engine::Quaternion(1, 0, 0, 0))), 1.0f, 1e-4f) << "wheel " << i;
  }
}

TEST_F(Traffic, RammedTwiceItStartsItsRouteAgainThreeSecondsAfterEachHit) {
  playing({0, "no", 4});
  GameObject& car = traffic_ahead(15.0f);
  car.add<game::TrafficAI>();
  const Vector3 back = player().transform().position();
  world.run_for(0.5);
  ram(car, back);
  const double first = world.time().game_time();
  world.run_for(1.0);
  ram(car, back);
  const double second = world.time().game_time();
  const float stood = from_start(car);
  EXPECT_GT(stood, 0.5f);

  // The 0.05 s on either side of each three-second mark leaves room for the step size. At speed 2
  // the vehicle covers about 0.1 m in that time, well under the 0.3 m allowed after a reset.
  world.run_until([&] { return world.time().game_time() >= first + 2.95; }, 5.0);
  EXPECT_EQ(mover(car).state(), WaypointMover::State::Paused);
  EXPECT_NEAR(from_start(car), stood, 1e-3f);
  world.run_until([&] { return world.time().game_time() >= first + 3.05; }, 5.0);
  EXPECT_EQ(mover(car).state(), WaypointMover::State::Moving) << "the first hit's delay";
  EXPECT_LT(from_start(car), 0.3f) << "back at the start of its route";
  world.run_until([&] { return world.time().game_time() >= second + 2.95; }, 5.0);
  // The hits are at least one second apart, so the vehicle has had about 0.95 s or more on its new
  // run, some 1.9 m, before the second delay sends it back.
  const float moved = from_start(car);
  EXPECT_GT(moved, 1.0f);
  world.run_until([&] { return world.time().game_time() >= second + 3.05; }, 5.0);
  EXPECT_LT(from_start(car), 0.3f) << "reset a second time, by the second hit's delay";
  EXPECT_EQ(mover(car).state(), WaypointMover::State::Moving);
}

TEST_F(Traffic, APausedGameKeepsARammedVehicleStanding) {
  playing({0, "no", 4});
  GameObject& car = traffic_ahead(15.0f);
  car.add<game::TrafficAI>();
  world.run_for(0.5);
  ram(car, player().transform().position());
  world.time().set_time_scale(0.0f);
  // Five seconds is longer than the three-second delay, so a delay that ignored the time scale
  // would have ended here. Once the scale is 1 again, the full delay still has to pass.
  world.run_for(5.0);
  EXPECT_EQ(mover(car).state(), WaypointMover::State::Paused);
  world.time().set_time_scale(1.0f);
  world.run_for(3.1);
  EXPECT_EQ(mover(car).state(), WaypointMover::State::Moving);
}

TEST_F(Traffic, AWaitingVehiclePausesWhileThePlayerStandsInFrontAndGoesAtOnceWhenHeLeaves) {
  playing({0, "no", 4});
  GameObject& car = traffic_ahead(40.0f, 4.0f);
  auto& box = car.add<engine::BoxCollider>();
  box.is_trigger = true;
  box.size = {6.0f, 4.0f, 6.0f};
  // The trigger spans z from -8 to -2 in the vehicle's own space. The solid box ends at -2, so the
  // player can stand in the trigger without touching the vehicle.
  box.center = {0.0f, 0.0f, -5.0f};
  game::TrafficControlScript& wait = car.add<game::TrafficControlScript>();
  world.step();
  ASSERT_EQ(wait.sp.get(), car.get<WaypointMover>());
  GameObject& me = player();
  // The point is converted from the vehicle's space at this moment, because the vehicle has
  // already moved along its route.
  me.transform().set_position(car.transform().transform_point({0.0f, 0.0f, -5.0f}));
  physics_steps(4);
  EXPECT_EQ(mover(car).state(), WaypointMover::State::Paused);
  EXPECT_GE(world.log().count("pause"), 2u) << "every step while he stays";
  me.transform().set_position(car.transform().transform_point({0.0f, 0.0f, -40.0f}));
  physics_steps(1);
  EXPECT_EQ(mover(car).state(), WaypointMover::State::Moving) << "in the step he left";
  EXPECT_EQ(world.log().count("resume"), 1u);
}

TEST_F(Traffic, EachCrossingRaisesTheBarrier) {
  playing({0, "no", 4});
  engine::Animator& animator = world.create("Barrier arm").add<engine::Animator>();
  game::BarrierControl& barrier = volume<game::BarrierControl>("Barrier", {-100.0f, 1.0f, 0.0f},
                                                              [&](auto& b) { b.anim = &animator; });
  for (int i = 0; i < 2; ++i) {
    // The barrier is brought to the player and taken away again, so each round is a fresh entry.
    // The state log must show "BarrierUp" twice, although the arm is already in that state at the
    // second crossing.
    barrier.transform().set_position(player().transform().position());
    physics_steps(2);
    barrier.transform().set_position({-100.0f, 1.0f, 0.0f});
    physics_steps(2);
  }
  EXPECT_TRUE(animator.is_in_state("BarrierUp"));
  EXPECT_EQ(animator.state_log(), (std::vector<std::string>{"BarrierUp", "BarrierUp"}));
  EXPECT_EQ(world.log().count("crossing"), 2u);
}

}  // namespace
}  // namespace level_test
