#include <gtest/gtest.h>

#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/VirtualAxes.h"
#include "vehicle_fixtures.h"

using namespace engine;
using namespace platform;
using namespace vehicle_test;

namespace {

struct AeroplaneTest : ::testing::Test {
  World world;
  GameObject* plane_object = nullptr;
  AeroplaneController* plane = nullptr;
  Rigidbody* body = nullptr;
  std::shared_ptr<ScriptedInput> input;
  void SetUp() override {
    plane_object = &make_body(world, "plane", {0.0f, 2.0f, 0.0f}, {10.0f, 3.0f, 12.0f});
    plane = &plane_object->add<AeroplaneController>();
    body = plane_object->get<Rigidbody>();
    input = scripted(world);
    input->set_axis("Throttle", 1.0f);
  }
  Vector3 pos() const { return plane_object->transform().position(); }
};

TEST_F(AeroplaneTest, StaysPutWhileKinematicAndMovesOnceReleased) {
  EXPECT_TRUE(body->is_kinematic) << "waits on the ground from the start";
  input->set_axis("Vertical", 1.0f);
  const Quaternion parked = plane_object->transform().rotation();
  world.run_for(2.0);
  EXPECT_EQ(pos(), Vector3(0.0f, 2.0f, 0.0f));
  EXPECT_EQ(plane_object->transform().rotation(), parked) << "no input turns a parked plane";
  EXPECT_EQ(plane->velocity(), Vector3(0.0f));

  input->set_axis("Vertical", 0.0f);
  body->is_kinematic = false;
  world.run_for(2.0);
  EXPECT_GT(pos().z, 10.0f);
  EXPECT_NEAR(pos().y, 2.0f, 1e-3f) << "level flight holds its height";
  EXPECT_GT(plane->velocity().z, 10.0f);
  EXPECT_EQ(plane->velocity(), body->velocity) << "the velocity read is the body's";
}

TEST_F(AeroplaneTest, ImmobiliseEndsAllInputForGood) {
  body->is_kinematic = false;
  world.run_for(2.0);
  ASSERT_GT(glm::length(plane->velocity()), 1.0f);

  plane->immobilize();
  input->set_axis("Vertical", 1.0f);
  input->set_axis("Horizontal", 1.0f);
  input->set_axis("Mouse X", 1.0f);
  const Vector3 where = pos();
  const Quaternion turned = plane_object->transform().rotation();
  world.run_for(2.0);
  EXPECT_EQ(plane->velocity(), Vector3(0.0f));
  EXPECT_NEAR(glm::length(pos() - where), 0.0f, 1e-4f);
  EXPECT_EQ(plane_object->transform().rotation(), turned);
  EXPECT_EQ(plane->throttle_level(), 0.0f);

  // Kinematic and released again: still nothing.
  body->is_kinematic = true;
  world.step();
  body->is_kinematic = false;
  world.run_for(1.0);
  EXPECT_NEAR(glm::length(pos() - where), 0.0f, 1e-4f);
}

TEST_F(AeroplaneTest, UnregisteringVerticalMakesItReadZero) {
  body->is_kinematic = false;
  input->set_axis("Vertical", 1.0f);
  world.run_for(0.5);
  EXPECT_FLOAT_EQ(VirtualAxes::of(world).value("Vertical"), 1.0f);
  const Vector3 nose = plane_object->transform().forward();
  EXPECT_LT(nose.y, -0.1f) << "pitching from the axis";

  VirtualAxes::of(world).unregister_axis("Vertical");
  world.run_for(0.5);
  EXPECT_EQ(VirtualAxes::of(world).value("Vertical"), 0.0f);
  EXPECT_EQ(DriverInput::of(world).axis("Vertical"), 0.0f);
  EXPECT_NEAR(glm::length(plane_object->transform().forward() - nose), 0.0f, 1e-5f) << "pitch input gone";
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
TEST(AeroplaneController, BodyAttachedAfterTheControllerWaitsAndFlies) {
  World world;
  GameObject& o = world.create("plane");
  o.transform().set_position({0.0f, 5.0f, 0.0f});
  auto& plane = o.add<AeroplaneController>();
  auto& body = o.add<Rigidbody>();
  plane.throttle = 1.0f;
  world.run_for(1.0);
  EXPECT_TRUE(body.is_kinematic);
  EXPECT_EQ(o.transform().position(), Vector3(0.0f, 5.0f, 0.0f));
  body.is_kinematic = false;
  world.run_for(1.0);
  EXPECT_GT(o.transform().position().z, 1.0f);
  EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-3f);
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
  GameObject& o = world.create("plane");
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
