// The gameplay HUD as a player meets it: the touch panel's pedals and arrows drive the car
// through the pointers' holds (what the window's pointer and a session's `hold` use), and each
// mode and vehicle shows exactly its own controls.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/ui/Controls.h"
#include "engine/ui/PointerHolds.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/ShootModeHandler.h"
#include "level/ForkLiftOperator.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/VirtualAxes.h"

namespace {

using engine::GameObject;
using engine::World;
using game::Gameplay_Script_Handler;

// Which game a test plays. `play_in` writes both numbers to the preferences before the gameplay
// scene loads. Judging by the cases below, mode 0 is level mode, 1 free mode and 3 shoot mode.
struct Way {
  int mode;
  int level;
};

// Each test starts with its own `world`, played through `play`. Tests that go through several
// vehicles or pedals make a local world for each and call the static `play_in`, so no speed, hold
// or hidden panel carries over from one case to the next.
class Hud : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::register_content_folder(TB_CONTENT_DIR); }
  void SetUp() override { content::add_game_scenes(world); }

  // The menu first (the package and the sound manager live there), then the level, its
  // objectives confirmed and the button groups back.
  Gameplay_Script_Handler& play(Way way) { return play_in(world, way); }
  // Takes a world whose scenes are already added and returns its gameplay controller with the
  // player in control. The order matters: the preferences must be in place before scene 3 loads,
  // because the gameplay scene picks its level at start-up.
  static Gameplay_Script_Handler& play_in(World& world, Way way) {
    world.scenes().load(0);
    world.step();
    world.scenes().load(2);
    world.step();
    world.step();
    world.prefs().set_int("Mode", way.mode);
    world.prefs().set_string("show_challange_mode", "no");
    // The same number goes under all three keys, so a caller gives one level without knowing which
    // key its mode reads.
    for (const char* key : {"Selected Level", "Selected Shoot Level", "Selected Transformation Level"})
      world.prefs().set_int(key, way.level);
    world.scenes().load(3);
    world.step();
    Gameplay_Script_Handler& g = *Gameplay_Script_Handler::gsh.get();
    // The dialog opens some time after the scene loads, so the world is run until it shows, for at
    // most 10 seconds, before it is confirmed.
    EXPECT_TRUE(world.run_until([&] { return g.objective_dailoug->active_in_hierarchy(); }, 10.0));
    g.Ok_dailoug_pressed();
    world.run_for(3.0);
    return g;
  }

  // `path` starts below GameplayCanvas, for example "carControls/CarCanvas/gas".
  GameObject& hud(const std::string& path) {
    GameObject* o = world.find_path("GameplayCanvas")->find_child(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  // Every control a finger can reach now, as "parent/name": under the HUD and the running shoot
  // level's on-foot panel.
  static std::set<std::string> visible_controls(World& world) {
    // The parent's name is part of each entry because panels share button names: "CarCanvas/gas"
    // and "bikePanel/gas" must stay apart. Two controls with the same parent name and the same own
    // name would count as one.
    std::set<std::string> out;
    std::vector<GameObject*> todo{world.find_path("GameplayCanvas")};
    // Outside shoot mode there is no such handler, and only the canvas is walked.
    if (auto* shoot = world.find_component<game::ShootModeHandler>())
      if (GameObject* panel = shoot->fpsControls.get()) todo.push_back(panel);
    while (!todo.empty()) {
      GameObject* o = todo.back();
      todo.pop_back();
      // Skipping a hidden object also skips everything below it, since nothing under an inactive
      // parent is active in the hierarchy.
      if (!o->active_in_hierarchy()) continue;
      // Pictures and texts are passed over but still walked through. Being active is the whole
      // test: a control covered by another one still counts.
      if (o->get<engine::Button>() || o->get<engine::Toggle>() || o->get<engine::Slider>())
        out.insert(o->parent()->name() + "/" + o->name());
      for (GameObject* c : o->children()) todo.push_back(c);
    }
    return out;
  }

  World world;
};

// Fits only levels whose first vehicle is a car, such as level 4 of level mode. The result is used
// without a null check, so another kind of vehicle there would crash the test.
platform::CarController& driven_car(Gameplay_Script_Handler& g) {
  auto* level = g.returnCurrentLevelViewModel();
  return *level->VehicleNo[0]->get<platform::CarController>();
}

// Each pedal and arrow of the car's touch panel, held by a pointer, does what its name says;
// each case on a fresh level, so that none drives the car into the next one's way.
TEST_F(Hud, EachPedalAndArrowOfTheCarPanelDrivesTheCar) {
  // One row of the test: the control to hold, whether the car is brought to speed first, and the
  // check on the outcome. `holds` is a plain function pointer, so the checks can capture nothing
  // and get all they need as arguments.
  struct Case {
    const char* pedal;
    const char* with_gas_first;  // "": from rest
    bool (*holds)(float speed_before, float speed, float lean_right);
  };
  // The braking limits are relative: a car doing 10 before the pedal must be below 6 after it. The
  // steering limits are sines: 0.15 is a turn of about 9 degrees.
  const Case cases[] = {
      {"gas", "", [](float, float speed, float) { return speed > 5.0f; }},
      {"brake", "gas", [](float before, float speed, float) { return speed < before * 0.6f; }},
      {"handbrake", "gas", [](float before, float speed, float) { return speed < before * 0.6f; }},
      {"left", "", [](float, float, float lean) { return lean < -0.15f; }},
      {"right", "", [](float, float, float lean) { return lean > 0.15f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pedal);
    World w;
    content::add_game_scenes(w);
    Gameplay_Script_Handler& g = play_in(w, {0, 4});
    platform::CarController& car = driven_car(g);
    engine::PointerHolds& holds = engine::PointerHolds::of(w);
    GameObject& canvas = *g.CarCanvas.get();
    // Checked here because the `pedal` lambda below dereferences what it finds.
    for (const char* name : {"gas", c.pedal}) ASSERT_NE(canvas.find_child(name), nullptr) << name;
    auto pedal = [&](std::string_view name) -> GameObject& { return *canvas.find_child(name); };
    ASSERT_NEAR(car.speed(), 0.0f, 0.3f);
    // The gas hold is as long as the run, so the brake and handbrake cases begin with a rolling
    // car whose gas hold has run its time.
    if (*c.with_gas_first) {
      holds.hold(pedal("gas"), 1.5);
      w.run_for(1.5);
    }
    const float before = car.speed();
    // Taken before the pedal is held, as the fixed direction the later heading is measured
    // against.
    const engine::Vector3 right_before = car.transform().right();
    holds.hold(pedal(c.pedal), 2.0);
    // The arrows turn a rolling car.
    if (!*c.with_gas_first && std::string_view(c.pedal) != "gas") holds.hold(pedal("gas"), 2.0);
    w.run_for(2.0);
    // The new forward axis along the old right axis gives the sine of the turn: 0 for straight on,
    // positive to the right, negative to the left. Past 90 degrees it shrinks again, so a much
    // longer hold could make a sharp turn look like a small one.
    const float lean = glm::dot(car.transform().forward(), right_before);
    EXPECT_TRUE(c.holds(before, car.speed(), lean))
        << "speed " << before << " -> " << car.speed() << ", heading leans " << lean << " to the right";
  }
}

TEST_F(Hud, APedalLetGoOrHiddenStopsDriving) {
  Gameplay_Script_Handler& g = play({0, 4});
  platform::CarController& car = driven_car(g);
  engine::PointerHolds& holds = engine::PointerHolds::of(world);
  GameObject& gas = hud("carControls/CarCanvas/gas");
  // No length is given, unlike the other holds here, so the test relies on hiding the panel to end
  // it.
  holds.hold(gas);
  world.run_for(0.5);
  EXPECT_GT(car.last_input().throttle, 0.9f);
  // A dialog takes the panel away: the finger's hold goes with it.
  g.CarControlsDeActive();
  // Asked before the world steps again, so the hold must already be gone when the call that hides
  // the panel returns.
  EXPECT_FALSE(holds.held(gas));
  g.CarControlsActive();
  world.run_for(0.1);
  // The panel is back by now, so a hold that had only been suspended would show up as throttle
  // again.
  EXPECT_EQ(car.last_input().throttle, 0.0f);
}

TEST_F(Hud, TheArrowsAndTheWheelFollowTheSteeringScheme) {
  Gameplay_Script_Handler& g = play({0, 4});
  GameObject& wheel = hud("carControls/CarCanvas/wheel");
  GameObject& left = hud("carControls/CarCanvas/left");
  EXPECT_TRUE(left.active_self());
  EXPECT_FALSE(wheel.active_self());
  g.SteeringControlsActive();
  EXPECT_FALSE(left.active_self());
  ASSERT_TRUE(wheel.active_in_hierarchy());
  // The wheel turned right steers right while held, and springs back when let go.
  platform::CarController& car = driven_car(g);
  // The hold comes before the value is set: a wheel nobody holds springs back to 0, which would
  // wipe out the 0.5 before the car read it.
  engine::PointerHolds::of(world).hold(wheel, 0.5);
  wheel.get<engine::Slider>()->set_value(0.5f);
  world.run_for(0.2);
  // Read 0.2 seconds into a hold of 0.5, and the car's steer must equal the slider's value
  // unscaled. The next run ends at 0.7 seconds, after the wheel is let go.
  EXPECT_NEAR(car.last_input().steer, 0.5f, 1e-5f);
  world.run_for(0.5);
  EXPECT_EQ(wheel.get<engine::Slider>()->value(), 0.0f);
  EXPECT_EQ(car.last_input().steer, 0.0f);
}

TEST_F(Hud, TheRobotPadWalksThroughTheAxes) {
  play({0, 1});
  GameObject& forward = hud("robotControls/forward");
  GameObject* robot = world.find_with_tag("Player");
  ASSERT_NE(robot, nullptr);
  const engine::Vector3 start = robot->transform().position();
  engine::PointerHolds::of(world).hold(forward, 1.0);
  world.run_for(1.0);
  EXPECT_GT(glm::length(robot->transform().position() - start), 2.0f);
  // A silenced axis stays silent whatever holds its button.
  platform::VirtualAxes::of(world).unregister_axis("Vertical");
  const engine::Vector3 stopped = robot->transform().position();
  engine::PointerHolds::of(world).hold(forward, 1.0);
  world.run_for(1.0);
  EXPECT_LT(glm::length(robot->transform().position() - stopped), 0.1f);
}

// The other vehicles' panels, each held by a pointer: the motorbike's gas, the player's walk on
// foot, the aeroplane's stick on its axis, the forklift's up button on the fork.
TEST_F(Hud, EveryOtherPanelDrivesItsOwnVehicle) {
  {
    SCOPED_TRACE("the motorbike");
    World w;
    content::add_game_scenes(w);
    Gameplay_Script_Handler& g = play_in(w, {0, 4});
    // Level 4 has two vehicles; moving on to the next parking swaps the car for the motorbike
    // without driving there.
    g.returnCurrentLevelViewModel()->NextParking();
    w.run_for(0.5);
    auto* bike = w.find_component<platform::MotorbikeController>();
    ASSERT_NE(bike, nullptr);
    engine::PointerHolds::of(w).hold(*g.bikeControls->find_child("bikePanel/gas"), 2.0);
    w.run_for(2.0);
    EXPECT_GT(bike->speed(), 5.0f);
  }
  {
    SCOPED_TRACE("on foot");
    World w;
    content::add_game_scenes(w);
    play_in(w, {3, 1});
    auto* shoot = w.find_component<game::ShootModeHandler>();
    // Called directly with the level's first vehicle, which puts the player on foot without a
    // drive to the meeting point.
    shoot->MeetingPointReached(*shoot->VehicleNo[0]);
    w.run_for(0.2);
    GameObject& player = *shoot->fpsPlayerGO.get();
    const engine::Vector3 start = player.transform().position();
    engine::PointerHolds::of(w).hold(*shoot->fpsControls->find_child("fpsControls child 0/forward"), 1.0);
    w.run_for(1.0);
    EXPECT_GT(glm::length(player.transform().position() - start), 2.0f);
  }
  {
    SCOPED_TRACE("the aeroplane");
    World w;
    content::add_game_scenes(w);
    Gameplay_Script_Handler& g = play_in(w, {0, 7});
    g.PlanecountDownText();
    // The aeroplane's panel appears only after the countdown, so the run has to outlast it.
    w.run_for(4.5);
    GameObject& climb = *g.planeControls->find_child("planeControls child 0/noseUp");
    ASSERT_TRUE(climb.active_in_hierarchy());
    engine::PointerHolds::of(w).hold(climb, 0.5);
    w.run_for(0.1);
    // Nose up is the negative end of the axis, and it must be at full deflection within 0.1
    // seconds of the press.
    EXPECT_EQ(platform::DriverInput::of(w).axis("Vertical"), -1.0f) << "climbing lifts the nose";
    w.run_for(0.5);
    EXPECT_EQ(platform::DriverInput::of(w).axis("Vertical"), 0.0f) << "let go";
  }
  {
    SCOPED_TRACE("the forklift");
    World w;
    content::add_game_scenes(w);
    Gameplay_Script_Handler& g = play_in(w, {0, 9});
    // The lift buttons are shown only while this toggle is on; until then the forklift has the
    // car's controls.
    g.ForklifterActiveButton->set_on(true);
    w.run_for(0.1);
    auto* fork = w.find_component<game::ForkLiftOperator>();
    ASSERT_NE(fork, nullptr);
    // `slider` is the part of the fork that moves up and down, not a control of the HUD.
    GameObject& carriage = *fork->slider.get();
    // The local height leaves out any movement of the vehicle itself.
    const float low = carriage.transform().local_position().y;
    engine::PointerHolds::of(w).hold(*g.forkLifterControls->find_child("liftUp"), 1.0);
    w.run_for(0.5);
    EXPECT_TRUE(fork->liftedUp);
    w.run_for(0.6);
    EXPECT_FALSE(fork->liftedUp) << "let go";
    EXPECT_GT(carriage.transform().local_position().y, low + 0.5f);
    // Untouched, the buttons leave what a script set on the fork alone.
    fork->lifterDownPressed();
    // A panel that wrote its buttons' released state every frame would clear the flag during this
    // run.
    w.run_for(0.2);
    EXPECT_TRUE(fork->liftedDown);
  }
}

// Entries have the "parent/name" form that `visible_controls` returns, so renaming a button or its
// parent in the scene means changing them here.
const std::set<std::string> kTop = {"gp_1/PauseButton", "gp_2/ResetButton"};
const std::set<std::string> kCar = {"carControls/CameraButton", "carControls/tiltButton", "CarCanvas/gas",
                                    "CarCanvas/brake", "CarCanvas/left", "CarCanvas/right", "CarCanvas/handbrake"};

// `a` is taken by value, so the shared sets stay unchanged; an entry in both sets appears once.
std::set<std::string> with(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// What each way of playing shows once the player has the controls, and nothing else.
TEST_F(Hud, EachModeAndVehicleShowsOnlyItsOwnControls) {
  // `then` brings the game from the start of the level to the state under test, and is null where
  // the start is that state.
  struct Case {
    const char* what;
    Way way;
    void (*then)(World&, Gameplay_Script_Handler&);
    std::set<std::string> expected;
  };
  // The aeroplane and on-foot rows are written out in full instead of building on `kTop`, because
  // the reset button is not shown there.
  const Case cases[] = {
      {"a car", {0, 4}, nullptr, with(kTop, kCar)},
      {"the motorbike after the swap", {0, 4},
       [](World&, Gameplay_Script_Handler& g) { g.returnCurrentLevelViewModel()->NextParking(); },
       with(kTop, {"bikePanel/gas", "bikePanel/brake", "bikePanel/left", "bikePanel/right"})},
      {"the robot", {0, 1}, nullptr,
       with(kTop, {"robotControls/forward", "robotControls/back", "robotControls/turnLeft", "robotControls/turnRight"})},
      {"the forklift", {0, 9}, nullptr, with(with(kTop, kCar), {"GameplayCanvas/ForklifterActiveButton"})},
      {"the forklift lifting", {0, 9},
       [](World&, Gameplay_Script_Handler& g) { g.ForklifterActiveButton->set_on(true); },
       with(kTop, {"GameplayCanvas/ForklifterActiveButton", "forkLifterControls/liftUp", "forkLifterControls/liftDown"})},
      {"the aeroplane in the air", {0, 7},
       [](World& w, Gameplay_Script_Handler& g) {
         g.PlanecountDownText();
         w.run_for(4.5);
       },
       {"gp_1/PauseButton", "planeControls child 0/noseUp", "planeControls child 0/noseDown",
        "planeControls child 0/rollLeft", "planeControls child 0/rollRight", "planeControls child 1/yawLeft",
        "planeControls child 1/yawRight", "planeControls child 2/planeCamButton", "planeControls child 2/boostButton",
        "planeControls/planeControls child 3"}},
      {"shoot mode driving", {3, 1}, nullptr, with(kTop, kCar)},
      {"shoot mode on foot", {3, 1},
       [](World& w, Gameplay_Script_Handler&) {
         auto* shoot = w.find_component<game::ShootModeHandler>();
         shoot->MeetingPointReached(*shoot->VehicleNo[0]);
       },
       {"gp_1/PauseButton", "fpsControls child 0/fireButton", "fpsControls child 0/forward",
        "fpsControls child 0/back", "fpsControls child 0/turnLeft", "fpsControls child 0/turnRight"}},
      {"free mode", {1, 0}, nullptr, with(kTop, kCar)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    content::add_game_scenes(w);
    Gameplay_Script_Handler& g = play_in(w, c.way);
    if (c.then) c.then(w, g);
    w.run_for(0.1);  // the HUD follows after the frame
    // Whole sets are compared, so a control left over from another vehicle fails the case just as
    // a missing one does.
    EXPECT_EQ(visible_controls(w), c.expected);
  }
}

}  // namespace
