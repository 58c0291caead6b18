#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/WheelSet.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/VirtualAxes.h"
#include "tests/platform/VehicleFixture.h"

using namespace engine;
using namespace platform;
using namespace vehicle_test;

namespace {

// A plane waiting on its wheels on a runway, throttle open, for the count-down to release it.
struct AeroplaneTest : ::testing::Test {
  World world;
  GameObject* plane_object = nullptr;
  AeroplaneController* plane = nullptr;
  Rigidbody* body = nullptr;
  std::shared_ptr<ScriptedInput> input;
  void SetUp() override {
    make_ground(world);
    plane_object = &make_body(world, "plane", {0.0f, kPlaneSpawnHeight, 0.0f}, {10.0f, 3.0f, 12.0f});
    plane = &plane_object->add<AeroplaneController>();
    body = plane_object->get<Rigidbody>();
    input = scripted(world);
    input->set_axis("Throttle", 1.0f);
    world.run_for(0.1);  // the controller puts its wheels on
  }
  Vector3 pos() const { return plane_object->transform().position(); }
  const WheelSet& gear() const { return *plane_object->get<WheelSet>(); }
  // Released in the air at `height`, flying level along +z at `speed`.
  void fly_at(float height, float speed) {
    plane_object->transform().set_position({0.0f, height, 0.0f});
    body->is_kinematic = false;
    world.step();
    body->velocity = {0.0f, 0.0f, speed};
  }
};

TEST_F(AeroplaneTest, StaysPutWhileKinematicAndRollsDownTheRunwayOnceReleased) {
  EXPECT_TRUE(body->is_kinematic) << "waits on the ground from the start";
  input->set_axis("Vertical", 1.0f);
  const Quaternion parked = plane_object->transform().rotation();
  world.run_for(2.0);
  EXPECT_EQ(pos(), Vector3(0.0f, kPlaneSpawnHeight, 0.0f));
  EXPECT_EQ(plane_object->transform().rotation(), parked) << "no input turns a parked plane";
  EXPECT_EQ(plane->velocity(), Vector3(0.0f));

  input->set_axis("Vertical", 0.0f);
  body->is_kinematic = false;
  world.run_for(2.0);
  EXPECT_GT(pos().z, 10.0f);
  EXPECT_EQ(gear().grounded_count(), 3u) << "rolling on its wheels, below take-off speed";
  EXPECT_LT(plane->speed(), plane->takeoff_speed);
  EXPECT_NEAR(pos().x, 0.0f, 0.01f);
  EXPECT_GT(plane->velocity().z, 10.0f);
  EXPECT_EQ(plane->velocity(), body->velocity) << "the velocity read is the body's";
}

TEST_F(AeroplaneTest, TakesOffPastTakeoffSpeedAndClimbsWhenPulledUp) {
  ASSERT_EQ(gear().grounded_count(), 3u) << "waiting on its wheels";
  body->is_kinematic = false;
  float liftoff_speed = -1.0f;
  for (int frame = 0; frame < 60 * 8 && liftoff_speed < 0.0f; ++frame) {
    world.step();
    if (gear().grounded_count() == 0) liftoff_speed = plane->speed();
  }
  ASSERT_GT(liftoff_speed, 0.0f) << "it left the ground";
  EXPECT_GT(liftoff_speed, 0.9f * plane->takeoff_speed) << "not before the air could carry it";
  input->set_axis("Vertical", -0.5f);  // nose up
  world.run_for(0.5);
  input->set_axis("Vertical", 0.0f);
  world.run_for(4.0);
  EXPECT_GT(pos().y, 20.0f);
  EXPECT_GT(plane->speed(), plane->takeoff_speed);
}

// The crash check compares the relative speed squared of a collision with the ground with
// 1,200: flown into the ground it is over, a gentle landing on the wheels is not.
TEST_F(AeroplaneTest, HittingTheGroundAtSpeedIsACrashAndAGentleLandingIsNot) {
  struct Case {
    const char* name;
    float pitch;  // degrees, positive nose down
    float speed, throttle;
    bool crash;
  };
  const Case cases[] = {
      {"dived into the ground", 40.0f, 45.0f, 1.0f, true},
      {"landed gently", 0.0f, 24.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.time().set_real_frame_length(Time::kFixedStep);
    make_ground(w);
    GameObject& o = make_body(w, "plane", {0.0f, 12.0f, 0.0f}, {10.0f, 3.0f, 12.0f});
    o.transform().set_euler_angles({c.pitch, 0.0f, 0.0f});
    auto& p = o.add<AeroplaneController>();
    p.throttle = c.throttle;
    CrashRecorder& crash = o.add<CrashRecorder>();
    Rigidbody& b = *o.get<Rigidbody>();
    b.is_kinematic = false;
    w.step();
    b.velocity = o.transform().forward() * c.speed;
    ASSERT_TRUE(w.run_until([&] { return o.get<WheelSet>()->grounded_count() > 0 || crash.hits > 0; }, 20.0));
    w.run_for(1.0);
    EXPECT_EQ(crash.hardest > 1200.0f, c.crash) << "relative speed squared " << crash.hardest;
    if (!c.crash) {
      w.run_for(10.0);
      EXPECT_EQ(o.get<WheelSet>()->grounded_count(), 3u) << "down on its wheels";
      EXPECT_LT(p.speed(), 1.0f) << "and rolled to a stand";
      EXPECT_GT(o.transform().up().y, 0.99f);
    }
  }
}

TEST_F(AeroplaneTest, ImmobiliseEndsAllInputForGood) {
  body->is_kinematic = false;
  world.run_for(2.0);
  ASSERT_GT(glm::length(plane->velocity()), 1.0f);

  plane->immobilize();
  EXPECT_EQ(plane->velocity(), Vector3(0.0f)) << "stops dead";
  input->set_axis("Vertical", 1.0f);
  input->set_axis("Horizontal", 1.0f);
  input->set_axis("Mouse X", 1.0f);
  const Vector3 where = pos();
  const Quaternion turned = plane_object->transform().rotation();
  world.run_for(2.0);
  EXPECT_NEAR(glm::length(plane->velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(glm::length(pos() - where), 0.0f, 0.1f) << "it settles on its wheels where it stopped";
  EXPECT_GT(std::abs(glm::dot(plane_object->transform().rotation(), turned)), 0.9999f) << "no input turns it";
  EXPECT_EQ(plane->throttle_level(), 0.0f);

  // Kinematic and released again: still nothing.
  body->is_kinematic = true;
  world.step();
  body->is_kinematic = false;
  world.run_for(1.0);
  EXPECT_NEAR(glm::length(pos() - where), 0.0f, 0.1f);
}

TEST_F(AeroplaneTest, UnregisteringVerticalMakesItReadZero) {
  fly_at(200.0f, 40.0f);
  input->set_axis("Vertical", 1.0f);
  world.run_for(0.5);
  EXPECT_FLOAT_EQ(VirtualAxes::of(world).value("Vertical"), 1.0f);
  EXPECT_LT(plane_object->transform().forward().y, -0.1f) << "pitching from the axis";

  VirtualAxes::of(world).unregister_axis("Vertical");
  world.run_for(0.5);  // the pitch it had dies away
  EXPECT_EQ(VirtualAxes::of(world).value("Vertical"), 0.0f);
  EXPECT_EQ(DriverInput::of(world).axis("Vertical"), 0.0f);
  const Vector3 nose = plane_object->transform().forward();
  world.run_for(0.5);
  EXPECT_NEAR(glm::length(plane_object->transform().forward() - nose), 0.0f, 0.01f) << "pitch input gone";
  EXPECT_EQ(VirtualAxes::of(world).value("Horizontal"), 0.0f);
  EXPECT_TRUE(VirtualAxes::of(world).is_registered("Horizontal")) << "only the named axis goes";

  // Registered again it starts from rest and takes input anew.
  VirtualAxes::of(world).register_axis("Vertical");
  world.step();
  EXPECT_FLOAT_EQ(DriverInput::of(world).axis("Vertical"), 1.0f);
}

TEST(VirtualAxes, SourcesFeedRegisteredAxesAndLetGoWhenTheyStop) {
  World world;
  auto input = scripted(world);
  input->set_axis("Mouse Y", 0.5f);
  input->set_axis("Made Up", 0.7f);
  input->set_axis("Horizontal", 4.0f);
  DriverInput& d = DriverInput::of(world);
  EXPECT_FLOAT_EQ(d.axis("Mouse Y"), 0.5f);
  EXPECT_EQ(d.axis("Made Up"), 0.0f) << "an axis nobody registered reads 0";
  EXPECT_FLOAT_EQ(d.axis("Horizontal"), 1.0f) << "clamped";
  input->release();
  world.step();
  EXPECT_EQ(d.axis("Mouse Y"), 0.0f) << "a source that stops feeding leaves the axis at rest";
}

}  // namespace

namespace {

// Scenes may attach the body after the controller: the plane still waits on the ground and,
// once released, still carries its own weight.
TEST(AeroplaneController, BodyAttachedAfterTheControllerWaitsAndRolls) {
  World world;
  make_ground(world);
  GameObject& o = world.create("plane");
  o.transform().set_position({0.0f, 1.2f, 0.0f});
  auto& plane = o.add<AeroplaneController>();
  auto& body = o.add<Rigidbody>();
  plane.throttle = 1.0f;
  world.run_for(1.0);
  EXPECT_TRUE(body.is_kinematic);
  EXPECT_EQ(o.transform().position(), Vector3(0.0f, 1.2f, 0.0f));
  body.is_kinematic = false;
  world.run_for(1.0);
  EXPECT_GT(o.transform().position().z, 1.0f);
  EXPECT_EQ(o.get<WheelSet>()->grounded_count(), 3u) << "on the wheels it was given";
  EXPECT_GT(plane.speed(), 0.0f);
}

}  // namespace

namespace {

// A crash silences the flight stick for the rest of that level only: the restart (a reload of
// the scene) brings every standard axis back, and with it the robot's and the next plane's input.
TEST(VirtualAxes, ASceneLoadRegistersTheStandardAxesAgain) {
  World world;
  const int level = world.scenes().add("gameplay", [](World&) {});
  world.scenes().load(level);
  world.step();
  auto input = scripted(world);
  input->set_axis("Vertical", 0.5f);
  input->set_axis("Horizontal", -0.5f);
  VirtualAxes& axes = VirtualAxes::of(world);
  axes.register_axis("Gear");
  for (const char* name : {"Vertical", "Horizontal", "Mouse Y", "Mouse X"}) axes.unregister_axis(name);
  world.step();
  EXPECT_EQ(DriverInput::of(world).axis("Vertical"), 0.0f);

  world.scenes().load(level);
  world.step();  // switches at the end of this frame
  world.step();
  for (const char* name : VirtualAxes::kStandardAxes) EXPECT_TRUE(axes.is_registered(name)) << name;
  EXPECT_TRUE(axes.is_registered("Gear")) << "other axes stay as they were";
  EXPECT_FLOAT_EQ(DriverInput::of(world).axis("Vertical"), 0.5f);
  EXPECT_FLOAT_EQ(DriverInput::of(world).axis("Horizontal"), -0.5f);
}

}  // namespace

namespace {

// Released (the count-down ran) while the plane was still hidden: shown later, it flies at once
// rather than waiting on the ground for a release that already happened.
TEST(AeroplaneController, PlaneReleasedBeforeItIsShownFliesWhenNotWaitingOnTheGround) {
  World world;
  make_ground(world);
  GameObject& o = world.create("plane");
  o.transform().set_position({0.0f, 1.2f, 0.0f});
  o.set_active(false);
  auto& body = o.add<Rigidbody>();
  body.is_kinematic = true;  // as the scene authors it
  auto& plane = o.add<AeroplaneController>();
  plane.waits_on_ground = false;
  plane.throttle = 1.0f;
  body.is_kinematic = false;  // the count-down's release
  world.run_for(1.0);
  o.set_active(true);
  world.run_for(1.0);
  EXPECT_FALSE(body.is_kinematic);
  EXPECT_GT(o.transform().position().z, 1.0f);
}

}  // namespace
