#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/BotDriver.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/VehicleBoost.h"
#include "vehicle_fixtures.h"

using namespace engine;
using namespace platform;
using namespace vehicle_test;

namespace {

TEST(CarController, ThrottleFromTheSpawnReachesTheTriggerAheadOnTime) {
  World world;
  GameObject& car_object = make_body(world, "Car", {0.0f, 0.5f, 0.0f});
  auto& car = car_object.add<CarController>();
  EnterRecorder& goal = make_trigger(world, {0.0f, 0.5f, 50.0f}, {10.0f, 4.0f, 2.0f});
  scripted(world)->set_throttle(1.0f);

  // Nose (2 m ahead of the centre) to the near face of the goal (1 m before its centre), from
  // rest at full throttle, still below top speed.
  const DriveHandling h = car.handling();
  const double gap = 50.0 - 1.0 - 2.0;
  const double accel = h.acceleration;
  ASSERT_LT(std::sqrt(2.0 * gap * accel), double{h.top_speed});
  const double expected = std::sqrt(2.0 * gap / accel);

  ASSERT_TRUE(world.run_until([&] { return goal.enters > 0; }, expected + 2.0));
  EXPECT_NEAR(goal.first_enter, expected, 0.1);
  EXPECT_EQ(goal.enters, 1);
  EXPECT_NEAR(car_object.transform().position().x, 0.0f, 1e-3f) << "straight ahead, no drift";
  EXPECT_NEAR(car_object.transform().position().y, 0.5f, 1e-3f) << "the model holds the car on its ground";
}

TEST(CarController, CanControlOffStopsRespondingToInput) {
  World world;
  GameObject& car_object = make_body(world, "Car", {0.0f, 0.5f, 0.0f});
  auto& car = car_object.add<CarController>();
  auto input = scripted(world);
  input->set_throttle(1.0f);
  input->set_steer(1.0f);

  car.can_control = false;
  world.run_for(1.0);
  EXPECT_EQ(car.speed(), 0.0f);
  EXPECT_EQ(car_object.transform().position(), Vector3(0.0f, 0.5f, 0.0f));
  EXPECT_EQ(car.last_input(), CarInput{});

  car.can_control = true;
  world.run_for(1.0);
  const float moving = car.speed();
  EXPECT_GT(moving, 2.0f);

  // Taken away mid-drive: no more throttle and no more steering, the car rolls out.
  car.can_control = false;
  const Quaternion heading = car_object.transform().rotation();
  world.run_for(1.0);
  EXPECT_LT(car.speed(), moving);
  EXPECT_GT(car.speed(), 0.0f) << "it coasts rather than stopping dead";
  EXPECT_NEAR(glm::dot(heading, car_object.transform().rotation()), 1.0f, 1e-6f);
}

TEST(CarController, ResetPutsTheCarUprightWhereItStandsWithZeroVelocity) {
  World world;
  GameObject& car_object = make_body(world, "Car", {0.0f, 0.5f, 0.0f});
  auto& car = car_object.add<CarController>();
  auto input = scripted(world);
  input->set_throttle(1.0f);
  world.run_for(2.0);
  auto* body = car_object.get<Rigidbody>();
  ASSERT_NE(body, nullptr);
  ASSERT_GT(glm::length(body->velocity), 1.0f);

  // Thrown onto its side, heading 40 degrees to the right.
  car_object.transform().set_euler_angles({20.0f, 40.0f, 95.0f});
  body->angular_velocity = {1.0f, 2.0f, 3.0f};
  const Vector3 where = car_object.transform().position();
  const Vector3 heading_before = flat_forward(car_object.transform());
  input->release();
  car.reset_vehicle();

  const Transform& t = car_object.transform();
  EXPECT_EQ(t.position(), where);
  EXPECT_NEAR(glm::length(t.up() - Vector3(0, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(t.forward() - heading_before), 0.0f, 1e-5f) << "keeps its heading";
  EXPECT_EQ(body->velocity, Vector3(0.0f));
  EXPECT_EQ(body->angular_velocity, Vector3(0.0f));
  EXPECT_EQ(car.speed(), 0.0f);
  world.run_for(0.5);
  EXPECT_NEAR(glm::length(t.position() - where), 0.0f, 1e-4f) << "stands still after the reset";
}

TEST(CarController, BehaviourPresetIsGlobalAndTheLastSetWins) {
  World world;
  auto& truck = world.create("Truck").add<CarController>();
  auto& car = world.create("Car").add<CarController>();
  EXPECT_EQ(CarController::behaviour(), CarBehaviour::Simulator);

  const CarBehaviour order[] = {CarBehaviour::SemiArcade, CarBehaviour::Simulator, CarBehaviour::Racing,
                                CarBehaviour::SemiArcade};
  std::vector<DriveHandling> seen;
  for (CarBehaviour b : order) {
    CarController::set_behaviour(b);  // set through any car, it is the package's one setting
    EXPECT_EQ(CarController::behaviour(), b);
    const DriveHandling a = truck.handling(), c = car.handling();
    EXPECT_EQ(a.acceleration, c.acceleration);
    EXPECT_EQ(a.turn_rate, c.turn_rate);
    EXPECT_EQ(a.top_speed, c.top_speed);
    seen.push_back(a);
  }
  // Each preset handles differently.
  EXPECT_NE(seen[0].turn_rate, seen[1].turn_rate);
  EXPECT_NE(seen[1].acceleration, seen[2].acceleration);
  EXPECT_NE(seen[2].top_speed, seen[0].top_speed);

  World next;  // a new run starts from the package default
  EXPECT_EQ(CarController::behaviour(), CarBehaviour::Simulator);
}

// A bot steers each kind of ground vehicle to a goal off to its side and behind.
struct BotCase {
  const char* name;
  void (*equip)(GameObject&, World&);
  double limit;
};

const BotCase kBotCases[] = {
    {"car", [](GameObject& o, World&) { o.add<CarController>(); }, 30.0},
    {"motorbike", [](GameObject& o, World&) { o.add<MotorbikeController>(); }, 30.0},
    {"robot",
     [](GameObject& o, World& w) {
       auto& rig = o.add<CharacterRig>();
       rig.controls = &w.create("robotControls");
     },
     60.0},
};

TEST(BotDriver, DrivesEachGroundVehicleIntoATriggerVolume) {
  for (const BotCase& c : kBotCases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& v = make_body(world, c.name, {0.0f, 0.5f, 0.0f}, {1.0f, 1.5f, 1.0f});
    c.equip(v, world);
    EnterRecorder& goal = make_trigger(world, {30.0f, 0.5f, -20.0f}, {3.0f, 4.0f, 3.0f});
    auto bot = std::make_shared<BotDriver>();
    bot->vehicle = &v;
    bot->destination = goal.transform().position();
    bot->arrive_radius = 0.5f;
    DriverInput::of(world).set_source(bot);
    EXPECT_TRUE(world.run_until([&] { return goal.enters > 0; }, c.limit));
  }
}

}  // namespace

namespace {

// Each kind of vehicle the player drives, set up to fly or drive straight ahead at full input.
struct DrivenCase {
  const char* name;
  // Adds the controller, gives it `panel` as its controls and frees it to move.
  void (*equip)(GameObject& vehicle, GameObject* panel);
  void (*full_input)(ScriptedInput&);
};

const DrivenCase kDrivenCases[] = {
    {"car",
     [](GameObject& o, GameObject* panel) { o.add<CarController>().controls = panel; },
     [](ScriptedInput& in) { in.set_throttle(1.0f); }},
    {"motorbike",
     [](GameObject& o, GameObject* panel) { o.add<MotorbikeController>().controls = panel; },
     [](ScriptedInput& in) { in.set_throttle(1.0f); }},
    {"aeroplane",
     [](GameObject& o, GameObject* panel) {
       o.add<AeroplaneController>().controls = panel;
       o.get<Rigidbody>()->is_kinematic = false;  // the count-down is over
     },
     [](ScriptedInput& in) { in.set_axis("Throttle", 1.0f); }},
};

// Hiding a vehicle's panel takes the player's input away (as every dialog and outcome does)
// while the vehicle stays in the level; showing it again gives it back.
TEST(VehicleControls, HiddenPanelTakesTheDriverAwayFromEachVehicle) {
  for (const DrivenCase& c : kDrivenCases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& panel = world.create("controls");
    panel.set_active(false);
    GameObject& v = make_body(world, c.name, {0.0f, 2.0f, 0.0f});
    c.equip(v, &panel);
    auto input = scripted(world);
    c.full_input(*input);

    world.run_for(1.0);
    EXPECT_EQ(v.transform().position(), Vector3(0.0f, 2.0f, 0.0f)) << "not a metre with the panel hidden";

    panel.set_active(true);
    world.run_for(1.0);
    const float shown_z = v.transform().position().z;
    EXPECT_GT(shown_z, 1.0f);

    panel.set_active(false);
    world.run_for(20.0);
    const float rolled_z = v.transform().position().z;
    world.run_for(1.0);
    EXPECT_NEAR(v.transform().position().z, rolled_z, 1e-3f) << "it runs out and stands";
  }
}

// The game freezes a vehicle by making its body kinematic (final parking, out-of-play volumes,
// the stunt finish) and then moves it itself; released, it sets off from rest.
TEST(VehicleControls, FrozenVehicleStandsWhereTheGamePutsItAndStartsFromRest) {
  for (const DrivenCase& c : kDrivenCases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& v = make_body(world, c.name, {0.0f, 2.0f, 0.0f});
    c.equip(v, nullptr);
    auto input = scripted(world);
    c.full_input(*input);
    world.run_for(2.0);
    Rigidbody& body = *v.get<Rigidbody>();
    ASSERT_GT(glm::length(body.velocity), 5.0f);

    body.is_kinematic = true;
    world.run_for(0.1);
    EXPECT_EQ(body.velocity, Vector3(0.0f)) << "what reads the body sees it standing";
    const Vector3 spot(40.0f, 0.5f, -10.0f);
    v.transform().set_position(spot);  // pulled into the parking spot
    world.run_for(1.0);
    EXPECT_EQ(v.transform().position(), spot);

    input->release();
    body.is_kinematic = false;
    world.run_for(0.5);
    EXPECT_NEAR(glm::length(v.transform().position() - spot), 0.0f, 1e-4f) << "no speed kept from before";
  }
}

}  // namespace

namespace {

// The boost object only has to be shown and hidden: while up, its own vehicle goes faster than
// its top speed; a boost for another vehicle changes nothing.
TEST(VehicleBoost, ShownBoostRaisesItsVehiclesSpeedUntilHidden) {
  for (const DrivenCase& c : kDrivenCases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& v = make_body(world, c.name, {0.0f, 2.0f, 0.0f});
    c.equip(v, nullptr);
    GameObject& other = world.create("other vehicle");
    auto input = scripted(world);
    c.full_input(*input);
    const Rigidbody& body = *v.get<Rigidbody>();
    const auto speed = [&] { return glm::length(body.velocity); };
    world.run_for(15.0);
    const float top = speed();
    ASSERT_GT(top, 10.0f);

    GameObject& effect = world.create("planeBoost");
    auto& boost = effect.add<VehicleBoost>();
    boost.vehicle = &other;
    world.run_for(2.0);
    EXPECT_FLOAT_EQ(speed(), top) << "not this vehicle's boost";

    effect.set_active(false);
    boost.vehicle = &v;
    effect.set_active(true);
    world.run_for(4.0);
    EXPECT_GT(speed(), top * 1.2f);

    effect.set_active(false);
    world.run_for(15.0);
    EXPECT_NEAR(speed(), top, 0.5f) << "back to its own top speed";
  }
}

}  // namespace
