// What the player sees of each vehicle follows its physics: the level kit's vehicles driven
// briefly on flat ground with their own controllers, and their drawn parts watched frame by
// frame. Wheels stand still at rest, roll forwards as far as the vehicle goes, and the front ones
// point the way it turns; the motorbike leans into its turns; the aeroplane's propeller turns
// with its throttle and stands with the engine off.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelKit.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSet.h"
#include "frontend/Rotate.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/ScriptedInput.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

float degrees(float radians) { return radians * 180.0f / kPi; }

// The angle from a to b folded into -pi..pi.
float wrapped(float a, float b) { return std::remainder(b - a, 2.0f * kPi); }

// A drawn wheel and its rotation as built (axle along the model's x).
struct Drawn {
  GameObject* wheel;
  Quaternion rest;
  float rolled = 0.0f;  // radians, summed frame by frame (forwards positive)
  float last_roll = 0.0f;
};

// Splits a drawn wheel's rotation (relative to its rest) into its steering about the model's
// up axis (degrees, positive to the right, read off the axle) and its roll about the axle
// (radians, positive rolling forwards: the top goes towards +z).
struct Pose {
  float steer_degrees;
  float roll;
};
Pose pose_of(const Drawn& d) {
  const Quaternion rel = d.wheel->transform().local_rotation() * glm::inverse(d.rest);
  const Vector3 axle = rel * Vector3{1, 0, 0};
  const float steer = std::atan2(-axle.z, axle.x);
  const Quaternion unsteered = glm::inverse(glm::angleAxis(steer, Vector3{0, 1, 0})) * rel;
  const Vector3 top = unsteered * Vector3{0, 1, 0};
  return {degrees(steer), std::atan2(top.z, top.y)};
}

class VehicleLooks : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }

  // A new world: flat ground and a scripted driver.
  void fresh() {
    world_ = std::make_unique<engine::World>();
    GameObject& ground = world().create("Ground");
    ground.add<engine::MeshCollider>().mesh = engine::MeshCollider::plane(4000.0f, 4000.0f);
    input = std::make_shared<platform::ScriptedInput>();
    platform::DriverInput::of(world()).set_source(input);
  }

  engine::World& world() { return *world_; }

  // A kit vehicle on the ground, shown, settled on its wheels (planes released).
  GameObject& make(const std::string& kind, float height = 1.2f) {
    GameObject& o = world().create("Vehicle " + kind);
    o.set_active(false);
    o.transform().set_position({0.0f, height, 0.0f});
    content::kit::vehicle(world(), o, kind, engine::Color{0.8f, 0.2f, 0.2f, 1});
    o.set_active(true);
    world().step();
    if (auto* body = o.get<engine::Rigidbody>()) body->is_kinematic = false;
    steps(90);
    return o;
  }

  std::vector<Drawn> wheels_of(GameObject& vehicle) {
    std::vector<Drawn> out;
    GameObject* model = vehicle.find_child("Model");
    if (!model) return out;
    for (GameObject* part : model->children())
      if (part->name() == "Wheel") out.push_back({part, part->transform().local_rotation()});
    return out;
  }

  // Steps, summing each drawn wheel's roll from frame to frame.
  void steps(int n, std::vector<Drawn>* drawn = nullptr) {
    for (int i = 0; i < n; ++i) {
      world().step();
      if (!drawn) continue;
      for (Drawn& d : *drawn) {
        const float roll = pose_of(d).roll;
        d.rolled += wrapped(d.last_roll, roll);
        d.last_roll = roll;
      }
    }
  }

  static void start_counting(std::vector<Drawn>& drawn) {
    for (Drawn& d : drawn) {
      d.rolled = 0.0f;
      d.last_roll = pose_of(d).roll;
    }
  }

  std::unique_ptr<engine::World> world_;
  std::shared_ptr<platform::ScriptedInput> input;
};

// Ground vehicles: at rest, straight ahead, then turning left and right.
TEST_F(VehicleLooks, WheelsRollAsFarAsTheVehicleGoesAndTheFrontOnesSteerTheWayItTurns) {
  struct Case {
    const char* kind;
    std::size_t drawn_wheels;
    std::size_t steered;  // drawn wheels that steer: those nearest the front physics wheels
  };
  const Case cases[] = {{"car", 4, 2}, {"truck", 6, 2}, {"atv", 4, 2}, {"forklift", 4, 2}, {"bike", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fresh();
    GameObject& v = make(c.kind);
    std::vector<Drawn> drawn = wheels_of(v);
    ASSERT_EQ(drawn.size(), c.drawn_wheels);
    const float radius = v.get<engine::WheelSet>()->wheels.at(0).radius;

    // At rest nothing turns.
    start_counting(drawn);
    steps(30, &drawn);
    for (const Drawn& d : drawn) {
      EXPECT_NEAR(d.rolled, 0.0f, 0.01f);
      EXPECT_NEAR(pose_of(d).steer_degrees, 0.0f, 0.5f);
    }

    // Forwards: every wheel rolls forwards by the distance over the physics wheel's radius.
    const Vector3 from = v.transform().position();
    input->set_throttle(0.5f);
    start_counting(drawn);
    steps(60, &drawn);
    const float distance = glm::length(v.transform().position() - from);
    ASSERT_GT(distance, 1.0f) << "it drove";
    for (const Drawn& d : drawn) {
      EXPECT_NEAR(d.rolled, distance / radius, 0.15f * distance / radius);
      EXPECT_NEAR(pose_of(d).steer_degrees, 0.0f, 0.5f) << "no steering asked";
    }

    // Steering: the front wheels point the way the vehicle turns, the others stay straight.
    for (const float steer : {-1.0f, 1.0f}) {
      SCOPED_TRACE(steer < 0 ? "left" : "right");
      const Vector3 heading = v.transform().forward();
      input->set_steer(steer);
      steps(20);
      std::size_t steered = 0;
      for (const Drawn& d : drawn) {
        const float angle = pose_of(d).steer_degrees;
        if (std::abs(angle) < 0.5f) continue;
        ++steered;
        EXPECT_GT(angle * steer, 5.0f) << "turned the way asked";
      }
      EXPECT_EQ(steered, c.steered);
      const Vector3 now = v.transform().forward();
      // Positive: turned to the right about the up axis.
      const float turned = glm::cross(heading, now).y;
      EXPECT_GT(turned * steer, 0.0f) << "the vehicle turns the way its wheels point";
      input->set_steer(0.0f);
      steps(20);
    }
  }
}

// The motorbike's model leans into a turn at speed, by the controller's lean, and comes up
// again when it runs straight.
TEST_F(VehicleLooks, TheMotorbikeLeansIntoItsTurns) {
  GameObject& bike = make("bike");
  GameObject* model = bike.find_child("Model");
  ASSERT_TRUE(model);
  const auto& controller = *bike.get<platform::MotorbikeController>();
  // The model's up, in the bike's own frame: x < 0 leans left.
  const auto tilt = [&] { return (model->transform().local_rotation() * Vector3{0, 1, 0}).x; };
  input->set_throttle(0.6f);
  steps(120);
  EXPECT_NEAR(tilt(), 0.0f, 0.02f) << "upright going straight";
  for (const float steer : {-1.0f, 1.0f}) {
    SCOPED_TRACE(steer < 0 ? "left" : "right");
    input->set_steer(steer);
    steps(60);
    EXPECT_GT(tilt() * steer, std::sin(5.0f * kPi / 180.0f)) << "leans into the turn";
    EXPECT_NEAR(std::asin(tilt()) * 180.0f / kPi, controller.lean(), 0.5f);
    input->set_steer(0.0f);
    steps(120);
    EXPECT_NEAR(tilt(), 0.0f, 0.05f) << "up again";
  }
}

// The propeller stands while the engine gives nothing and turns faster with more throttle.
TEST_F(VehicleLooks, ThePropellerTurnsWithTheThrottle) {
  GameObject& plane = make("plane", 1.9f);
  auto& controller = *plane.get<platform::AeroplaneController>();
  GameObject* model = plane.find_child("Model");
  ASSERT_TRUE(model);
  GameObject* propeller = model->find_child("Propeller");
  ASSERT_TRUE(propeller);
  // Degrees it turns over 30 frames, summed frame by frame.
  const auto turned = [&] {
    float total = 0.0f;
    for (int i = 0; i < 30; ++i) {
      const Quaternion before = propeller->transform().local_rotation();
      world().step();
      total += degrees(glm::angle(propeller->transform().local_rotation() * glm::inverse(before)));
    }
    return total;
  };
  struct Case {
    float throttle;
    float degrees;  // over half a second
  };
  const Case cases[] = {{0.0f, 0.0f}, {0.5f, 225.0f}, {1.0f, 450.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throttle);
    controller.throttle = c.throttle;
    world().step();  // the look follows the throttle from the next frame
    EXPECT_NEAR(turned(), c.degrees, 1.0f);
  }
  // An immobilised (crashed) plane's engine is dead.
  controller.throttle = 1.0f;
  controller.immobilize();
  world().step();
  EXPECT_NEAR(turned(), 0.0f, 1.0f);
}

}  // namespace
