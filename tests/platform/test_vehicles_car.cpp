#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/WheelSet.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/BotDriver.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/VehicleBoost.h"
#include "tests/platform/VehicleFixture.h"

using namespace engine;
using namespace platform;
using namespace vehicle_test;

namespace {

// A car standing on flat ground, come to rest on its wheels.
struct CarTest : ::testing::Test {
  World world;
  GameObject* car_object = nullptr;
  CarController* car = nullptr;
  std::shared_ptr<ScriptedInput> input;
  void SetUp() override {
    make_ground(world);
    car_object = &make_body(world, "Car", {0.0f, kCarSpawnHeight, 0.0f});
    car = &car_object->add<CarController>();
    input = scripted(world);
    world.run_for(1.0);
  }
  Transform& t() const { return car_object->transform(); }
  Rigidbody& body() const { return *car_object->get<Rigidbody>(); }
  const WheelSet& wheels() const { return *car_object->get<WheelSet>(); }
};

TEST_F(CarTest, ThrottleFromRestReachesTheTriggerAheadOnTime) {
  const Vector3 start = t().position();
  EnterRecorder& goal = make_trigger(world, start + Vector3(0.0f, 0.0f, 50.0f), {10.0f, 4.0f, 2.0f});
  input->set_throttle(1.0f);
  const double began = world.time().game_time();

  // Nose (2 m ahead of the centre) to the near face of the goal (1 m before its centre), from
  // rest at full throttle, still below top speed.
  const DriveHandling h = car->handling();
  const double gap = 50.0 - 1.0 - 2.0;
  const double accel = static_cast<double>(h.acceleration);
  ASSERT_LT(std::sqrt(2.0 * gap * accel), static_cast<double>(h.top_speed));
  const double expected = std::sqrt(2.0 * gap / accel);

  ASSERT_TRUE(world.run_until([&] { return goal.enters > 0; }, expected + 2.0));
  EXPECT_NEAR(goal.first_enter - began, expected, 0.1);
  EXPECT_EQ(goal.enters, 1);
  EXPECT_NEAR(t().position().x, start.x, 0.01f) << "straight ahead, no drift";
  EXPECT_NEAR(t().position().y, start.y, 0.02f) << "on its wheels all the way";
}

TEST_F(CarTest, FullThrottleOnFlatGroundReachesTopSpeedOnItsWheels) {
  input->set_throttle(1.0f);
  std::size_t fewest_grounded = 4;
  float lowest_up = 1.0f;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    world.step();
    fewest_grounded = std::min(fewest_grounded, wheels().grounded_count());
    lowest_up = std::min(lowest_up, t().up().y);
  }
  const float top = car->handling().top_speed;
  EXPECT_NEAR(car->speed(), top, 0.01f * top);
  EXPECT_NEAR(glm::length(body().velocity), top, 0.01f * top) << "all of it along the heading";
  EXPECT_EQ(fewest_grounded, 4u) << "every wheel on the ground all the way";
  EXPECT_GT(lowest_up, 0.99f);
}

TEST_F(CarTest, CanControlOffStopsRespondingToInput) {
  input->set_throttle(1.0f);
  input->set_steer(1.0f);
  const Vector3 parked = t().position();

  car->can_control = false;
  world.run_for(1.0);
  EXPECT_NEAR(car->speed(), 0.0f, 0.01f);
  EXPECT_NEAR(glm::length(t().position() - parked), 0.0f, 0.01f);
  EXPECT_EQ(car->last_input(), CarInput{});

  car->can_control = true;
  world.run_for(1.0);
  const float moving = car->speed();
  EXPECT_GT(moving, 2.0f);

  // Taken away mid-drive: no more throttle and no more steering, the car rolls out.
  car->can_control = false;
  world.step();
  const Vector3 heading = flat_forward(t());
  world.run_for(1.0);
  EXPECT_LT(car->speed(), moving);
  EXPECT_GT(car->speed(), 0.0f) << "it coasts rather than stopping dead";
  EXPECT_GT(glm::dot(heading, flat_forward(t())), 0.999f) << "no more steering: it keeps its heading";
}

TEST_F(CarTest, ResetPutsTheCarUprightWhereItStandsWithZeroVelocity) {
  input->set_throttle(1.0f);
  world.run_for(2.0);
  ASSERT_GT(glm::length(body().velocity), 1.0f);

  // Thrown onto its side, heading 40 degrees to the right.
  t().set_euler_angles({20.0f, 40.0f, 95.0f});
  body().angular_velocity = {1.0f, 2.0f, 3.0f};
  const Vector3 where = t().position();
  const Vector3 heading_before = flat_forward(t());
  input->release();
  car->reset_vehicle();

  EXPECT_EQ(t().position(), where);
  EXPECT_NEAR(glm::length(t().up() - Vector3(0, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(t().forward() - heading_before), 0.0f, 1e-5f) << "keeps its heading";
  EXPECT_EQ(body().velocity, Vector3(0.0f));
  EXPECT_EQ(body().angular_velocity, Vector3(0.0f));
  EXPECT_EQ(car->speed(), 0.0f);
  world.run_for(1.0);
  EXPECT_NEAR(glm::length(t().position() - where), 0.0f, 0.02f) << "stands still after the reset";
  EXPECT_NEAR(glm::length(body().velocity), 0.0f, 0.02f);
}

// Stunt mode's ramps: off the top at speed the car flies with every wheel in the air, then
// comes down on its wheels, upright, its body never touching the ground.
TEST_F(CarTest, LeavingARampAtSpeedIsAirborneThenLandsOnItsWheels) {
  GameObject& ramp = world.create("Ramp");
  ramp.transform().set_position({0.0f, 0.0f, 80.0f});
  ramp.transform().set_euler_angles({-10.0f, 0.0f, 0.0f});  // rising towards +z, its top edge at z = 88
  ramp.add<BoxCollider>().size = {8.0f, 0.5f, 16.0f};
  CrashRecorder& scrapes = car_object->add<CrashRecorder>();
  input->set_throttle(1.0f);

  bool airborne = false;
  float highest = 0.0f;
  double landed_at = -1.0;
  for (int frame = 0; frame < 60 * 20 && landed_at < 0.0; ++frame) {
    world.step();
    const std::size_t grounded = wheels().grounded_count();
    if (t().position().z > 88.0f && grounded == 0) airborne = true;
    if (airborne) highest = std::max(highest, t().position().y);
    if (airborne && grounded == 4) landed_at = world.time().game_time();
  }
  ASSERT_TRUE(airborne) << "every wheel off the ground past the ramp";
  EXPECT_GT(highest, 3.0f);
  ASSERT_GE(landed_at, 0.0) << "back on all four wheels";
  world.run_for(1.0);
  EXPECT_EQ(wheels().grounded_count(), 4u);
  EXPECT_GT(t().up().y, 0.98f) << "upright";
  EXPECT_GT(car->speed(), 10.0f) << "driving on";
  EXPECT_EQ(scrapes.hits, 0) << "the body itself never touched the ground";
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

TEST(MotorbikeController, StaysUprightAndLeansIntoATurn) {
  World world;
  make_ground(world);
  GameObject& o = make_body(world, "Bike", {0.0f, kCarSpawnHeight, 0.0f}, {0.6f, 1.2f, 2.0f});
  o.transform().set_euler_angles({0.0f, 0.0f, 10.0f});  // placed leaning
  auto& bike = o.add<MotorbikeController>();
  auto input = scripted(world);
  world.run_for(1.0);
  EXPECT_GT(o.transform().up().y, 0.999f) << "it rights itself standing";

  input->set_throttle(1.0f);
  world.run_for(3.0);
  EXPECT_GT(bike.speed(), 15.0f);
  EXPECT_GT(o.transform().up().y, 0.99f) << "pulling away does not stand it on its tail";
  const float heading = o.transform().euler_angles().y;
  input->set_steer(0.5f);
  float lowest_up = 1.0f;
  for (int frame = 0; frame < 120; ++frame) {
    world.step();
    lowest_up = std::min(lowest_up, o.transform().up().y);
  }
  EXPECT_GT(Mathf::delta_angle(heading, o.transform().euler_angles().y), 20.0f) << "turning right";
  EXPECT_GT(bike.lean(), 5.0f) << "leaning into the turn";
  EXPECT_GT(lowest_up, 0.98f) << "upright through the turn";
  EXPECT_EQ(o.get<WheelSet>()->grounded_count(), 2u);
}

// On foot: the character walks on the ground and a wall stops it.
TEST(CharacterRig, WalksOnTheGroundAndStopsAtAWall) {
  World world;
  make_ground(world);
  GameObject& wall = world.create("Wall");
  wall.transform().set_position({0.0f, 1.5f, 10.0f});
  wall.add<BoxCollider>().size = {10.0f, 3.0f, 1.0f};  // its near face at z = 9.5
  GameObject& robot = world.create("Robot");
  robot.transform().set_position({0.0f, 1.2f, 0.0f});
  robot.add<CapsuleCollider>();  // 2 m tall, 0.5 round
  robot.add<Rigidbody>();
  auto& rig = robot.add<CharacterRig>();
  rig.controls = &world.create("robotControls");
  auto input = scripted(world);
  world.run_for(1.0);
  EXPECT_NEAR(robot.transform().position().y, 1.0f, 0.02f) << "standing on the ground";

  input->set_axis("Vertical", 1.0f);
  world.run_for(1.0);
  EXPECT_NEAR(robot.transform().position().z, rig.walk_speed, 0.3f) << "walking at its speed";
  world.run_for(4.0);
  EXPECT_NEAR(robot.transform().position().z, 9.0f, 0.05f) << "against the wall, not through it";
  EXPECT_NEAR(robot.transform().position().y, 1.0f, 0.02f);
  EXPECT_GT(robot.transform().up().y, 0.9999f) << "upright";
}

// A bot steers each kind of ground vehicle to a goal off to its side and behind.
struct BotCase {
  const char* name;
  Vector3 size;
  void (*equip)(GameObject&, World&);
  double limit;
};

const BotCase kBotCases[] = {
    {"car", {2.0f, 1.5f, 4.0f}, [](GameObject& o, World&) { o.add<CarController>(); }, 30.0},
    {"motorbike", {0.6f, 1.2f, 2.0f}, [](GameObject& o, World&) { o.add<MotorbikeController>(); }, 30.0},
    {"robot", {1.0f, 1.5f, 1.0f},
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
    make_ground(world);
    GameObject& v = make_body(world, c.name, {0.0f, kCarSpawnHeight, 0.0f}, c.size);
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
  Vector3 size;
  float spawn_height;
  // Adds the controller, gives it `panel` as its controls and frees it to move.
  void (*equip)(GameObject& vehicle, GameObject* panel);
  void (*full_input)(ScriptedInput&);
};

const DrivenCase kDrivenCases[] = {
    {"car", {2.0f, 1.5f, 4.0f}, kCarSpawnHeight,
     [](GameObject& o, GameObject* panel) { o.add<CarController>().controls = panel; },
     [](ScriptedInput& in) { in.set_throttle(1.0f); }},
    {"motorbike", {0.6f, 1.2f, 2.0f}, kCarSpawnHeight,
     [](GameObject& o, GameObject* panel) { o.add<MotorbikeController>().controls = panel; },
     [](ScriptedInput& in) { in.set_throttle(1.0f); }},
    {"aeroplane", {10.0f, 3.0f, 12.0f}, kPlaneSpawnHeight,
     [](GameObject& o, GameObject* panel) {
       o.add<AeroplaneController>().controls = panel;
       o.get<Rigidbody>()->is_kinematic = false;  // the count-down is over
     },
     [](ScriptedInput& in) { in.set_axis("Throttle", 1.0f); }},
};

// A vehicle of the case on flat ground, come to rest on its wheels.
GameObject& place(World& world, const DrivenCase& c, GameObject* panel) {
  make_ground(world);
  GameObject& v = make_body(world, c.name, {0.0f, c.spawn_height, 0.0f}, c.size);
  c.equip(v, panel);
  world.run_for(1.0);
  return v;
}

// Hiding a vehicle's panel takes the player's input away (as every dialog and outcome does)
// while the vehicle stays in the level; showing it again gives it back.
TEST(VehicleControls, HiddenPanelTakesTheDriverAwayFromEachVehicle) {
  for (const DrivenCase& c : kDrivenCases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& panel = world.create("controls");
    panel.set_active(false);
    GameObject& v = place(world, c, &panel);
    auto input = scripted(world);
    c.full_input(*input);

    const Vector3 parked = v.transform().position();
    world.run_for(1.0);
    EXPECT_NEAR(glm::length(v.transform().position() - parked), 0.0f, 0.01f) << "not a metre with the panel hidden";

    panel.set_active(true);
    world.run_for(1.0);
    EXPECT_GT(v.transform().position().z - parked.z, 1.0f);

    panel.set_active(false);
    world.run_for(20.0);
    const Vector3 rolled = v.transform().position();
    world.run_for(1.0);
    EXPECT_NEAR(glm::length(v.transform().position() - rolled), 0.0f, 0.01f) << "it runs out and stands";
  }
}

// The game freezes a vehicle by making its body kinematic (final parking, out-of-play volumes,
// the stunt finish) and then moves it itself; released, it sets off from rest.
TEST(VehicleControls, FrozenVehicleStandsWhereTheGamePutsItAndStartsFromRest) {
  for (const DrivenCase& c : kDrivenCases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& v = place(world, c, nullptr);
    const float resting_height = v.transform().position().y;
    auto input = scripted(world);
    c.full_input(*input);
    world.run_for(2.0);
    Rigidbody& body = *v.get<Rigidbody>();
    ASSERT_GT(glm::length(body.velocity), 5.0f);

    body.is_kinematic = true;
    world.run_for(0.1);
    EXPECT_EQ(body.velocity, Vector3(0.0f)) << "what reads the body sees it standing";
    const Vector3 spot(40.0f, resting_height, -10.0f);
    v.transform().set_position_and_rotation(spot, kIdentityRotation);  // pulled into the parking spot
    world.run_for(1.0);
    EXPECT_EQ(v.transform().position(), spot);

    input->release();
    body.is_kinematic = false;
    world.run_for(0.5);
    EXPECT_NEAR(glm::length(v.transform().position() - spot), 0.0f, 0.02f) << "no speed kept from before";
    EXPECT_NEAR(glm::length(body.velocity), 0.0f, 0.05f);
  }
}

// The same drive from the same start ends at the same pose, to the last bit: over a course
// with loose crates it knocks about, stepping on and off the throttle, steering, braking.
TEST(VehicleControls, TheSameScriptedDriveTwiceEndsAtTheSamePose) {
  struct Pose {
    Vector3 position, velocity;
    Quaternion rotation;
  };
  const auto drive = [] {
    World world;
    make_ground(world);
    for (int i = 0; i < 6; ++i) {
      GameObject& crate = world.create("Crate");
      crate.transform().set_position({static_cast<float>(i % 2) * 1.5f - 0.75f, 0.5f, 30.0f + 2.0f * static_cast<float>(i)});
      crate.add<BoxCollider>();
      crate.add<Rigidbody>().mass = 20.0f;
    }
    GameObject& car = make_body(world, "Car", {0.0f, kCarSpawnHeight, 0.0f});
    car.get<Rigidbody>()->mass = 1200.0f;
    car.add<CarController>();
    auto input = scripted(world);
    input->set_throttle(1.0f);
    world.run_for(4.0);
    input->set_steer(0.6f);
    world.run_for(1.5);
    input->set_throttle(0.0f);
    input->set_brake(1.0f);
    input->set_steer(-1.0f);
    input->set_handbrake(true);
    world.run_for(1.5);
    input->release();
    input->set_throttle(0.7f);
    world.run_for(2.0);
    const Rigidbody& b = *car.get<Rigidbody>();
    return Pose{car.transform().position(), b.velocity, car.transform().rotation()};
  };
  const Pose first = drive();
  const Pose second = drive();
  EXPECT_EQ(std::memcmp(&first.position, &second.position, sizeof(Vector3)), 0);
  EXPECT_EQ(std::memcmp(&first.velocity, &second.velocity, sizeof(Vector3)), 0);
  EXPECT_EQ(std::memcmp(&first.rotation, &second.rotation, sizeof(Quaternion)), 0);
  EXPECT_GT(glm::length(first.position), 50.0f) << "it went somewhere";
}

// The boost object only has to be shown and hidden: while up, its own vehicle goes faster than
// its top speed; a boost for another vehicle changes nothing.
TEST(VehicleBoost, ShownBoostRaisesItsVehiclesSpeedUntilHidden) {
  for (const DrivenCase& c : kDrivenCases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& v = place(world, c, nullptr);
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
    EXPECT_NEAR(speed(), top, 0.01f * top) << "not this vehicle's boost";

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
