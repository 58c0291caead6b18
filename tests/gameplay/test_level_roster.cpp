// Level-mode and transformation levels: the first vehicle by level number, the swap at the first
// parking point, the cut-scenes and the reset button, on the gameplay fixture.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/TransformationMode_Handler.h"
#include "ModeScene.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/MotorbikeCamera.h"
#include "platform/vehicles/MotorbikeController.h"
#include "state/PrefKeys.h"

namespace {

using namespace mode_test;
using game::GameConstant;
using game::LevelViewModel_Handler;
using game::TransformationMode_Handler;
using platform::CarBehaviour;
using platform::CarController;

// Level mode on the shared fixture. The pointer stays null until start_at has run, so vehicle()
// and the other uses of level must come after it.
struct LevelScene : ModeScene {
  LevelViewModel_Handler* level = nullptr;
  // One number serves twice: it goes to start_level with the preference key of the current level,
  // and it indexes totalLevels directly, without a minus one. start_at(4) therefore reads entry 4,
  // and n must lie inside that list.
  void start_at(int n) {
    start_level(game::ModeNumber::level, GameConstant::currentLevelpref, n);
    level = g->totalLevels[static_cast<std::size_t>(n)]->get<LevelViewModel_Handler>();
  }
  // Entry 0 is the vehicle the level starts with and entry 1 the one that replaces it at the swap;
  // level 2, for example, has no entry 1.
  GameObject* vehicle(int i) const { return game::entry(level->VehicleNo, i); }
};

// The twin of LevelScene for the transformation levels, with its own preference key, list and
// handler type. It keeps the names level and vehicle so that tests of both modes read alike, and
// it has the same need for start_at first.
struct TransformationScene : ModeScene {
  TransformationMode_Handler* level = nullptr;
  void start_at(int n) {
    start_level(game::ModeNumber::transformation, GameConstant::currentTransformationLevelPref, n);
    level = g->totalLevelsTransformation[static_cast<std::size_t>(n)]->get<TransformationMode_Handler>();
  }
  GameObject* vehicle(int i) const { return game::entry(level->VehicleNo, i); }
};

// Each row builds a fresh scene, so no camera or panel left on by one level can satisfy the next.
// The checks run straight after start_at, before any frame, and so describe the set-up alone.
TEST(LevelRoster, EachLevelStartsTheVehicleOfItsPlaceInTheCycle) {
  struct Case {
    int level;
    bool starts;           // entry 0 active after set-up
    bool car_camera;       // the controller's car camera on and aimed at entry 0
    bool own_camera;       // the level's own car camera on and aimed at it
    bool car_panel;
    CarBehaviour behaviour;  // when a car-like vehicle starts
    bool plane;
  };
  const Case cases[] = {
      {1, true, false, false, false, CarBehaviour::Simulator, false},   // robot: panel with the OK
      {15, true, false, false, false, CarBehaviour::Simulator, false},
      {4, true, true, false, true, CarBehaviour::SemiArcade, false},    // car
      {5, true, false, true, true, CarBehaviour::SemiArcade, false},    // ATV
      {2, true, true, false, true, CarBehaviour::Simulator, false},     // truck
      {17, true, true, false, true, CarBehaviour::Simulator, false},
      {7, true, false, false, false, CarBehaviour::Simulator, true},    // aeroplane
      {21, false, false, false, false, CarBehaviour::Simulator, false}, // the last: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelScene s;
    s.start_at(c.level);
    GameObject* first = s.vehicle(0);
    // The last level still has an entry 0, it is just not active; a null here would end the whole
    // test, not just this row, because ASSERT returns from the function.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shown(first), c.starts);
    // Visibility and target are joined before the comparison, so a false row passes when the
    // camera is hidden or when it is aimed elsewhere. For the ATV of level 5 this line must give
    // false and the next one true.
    EXPECT_EQ(shown(s.g->RCamera) && car_camera(s.g->RCamera).target.get() == first, c.car_camera);
    EXPECT_EQ(shown(s.level->carCam) && car_camera(s.level->carCam).target.get() == first, c.own_camera);
    EXPECT_EQ(shown(s.g->carControls), c.car_panel);
    // The behaviour is one static setting shared by the car controllers, so it says something
    // about this level just when a car-like vehicle has started. In the rows without a car panel
    // the Simulator value is a filler that is not compared.
    if (c.car_panel) {
      EXPECT_EQ(CarController::behaviour(), c.behaviour);
      EXPECT_TRUE(shown(s.g->groundMap));
      expect_standing_at(*first, *s.level->spawnPos, "placed at the spawn point");
    }
    EXPECT_EQ(shown(s.level->planeTrigger), c.plane);
    EXPECT_EQ(shown(s.g->planeMap), c.plane);
    if (c.plane) {
      // Asked for at once, the aeroplane panel still waits for the count-down.
      s.w().run_frames(3);
      EXPECT_FALSE(shown(s.g->planeControls));
    }
  }
}

// Two limits are pinned from both sides. The car changes exactly between 2256 and 2257 MB, the
// upper limit being inclusive for the short distance; the ATV changes somewhere above 2048 and no
// later than 2100 MB. At 2100 MB the two differ: 60 for the car, 200 for the ATV.
TEST(LevelRoster, FarClippingFollowsDeviceMemoryWithTheCarAndAtvLimits) {
  struct Case {
    int memory_mb;
    float car;  // level 4, the controller's car camera
    float atv;  // level 5, the level's own camera
  };
  const Case cases[] = {{2048, 60.0f, 60.0f}, {2100, 60.0f, 200.0f}, {2256, 60.0f, 200.0f}, {2257, 200.0f, 200.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.memory_mb) + " MB");
    for (int level : {4, 5}) {
      LevelScene s;
      // The memory size has to be in place before start_at, since the far plane is read right
      // after it with no frame in between.
      s.w().device().system_memory_mb = c.memory_mb;
      s.start_at(level);
      // The two vehicles are followed by different cameras, the car by the controller's and the
      // ATV by the level's own, so the rig to inspect depends on the level number.
      const game::ObjectRef& rig = level == 4 ? s.g->RCamera : s.level->carCam;
      EXPECT_EQ(car_camera(rig).camera->far_clip_plane, level == 4 ? c.car : c.atv) << "level " << level;
    }
  }
}

// The swap has three stages: the robot goes at once, the effect runs alone, and then the car comes
// with its camera and panel. The checks on either side of the wait make sure that the stages
// neither overlap nor come early.
TEST(LevelRoster, Level15RobotTurnsIntoTheCarBehindThreeSecondsOfEffect) {
  LevelScene s;
  s.start_at(15);
  s.play();
  GameObject* robot = s.vehicle(0);
  GameObject* car = s.vehicle(1);
  ASSERT_TRUE(robot->get<platform::CharacterRig>());
  ASSERT_TRUE(car->get<CarController>());
  EXPECT_TRUE(shown(s.g->robotCamera));
  EXPECT_TRUE(shown(s.g->robotControls));

  // With false the parking point is an intermediate one and the level goes on; true, as in the
  // completion test further down, ends the level.
  s.g->VehicleParked(false);
  GameObject* effect = s.level->Transformations[0].get();
  EXPECT_FALSE(shown(robot));
  EXPECT_TRUE(shown(effect));
  // The effect is moved to where the car will appear, not left where the robot stood.
  EXPECT_EQ(effect->transform().position(), s.level->secondSpawnPos->transform().position());
  EXPECT_FALSE(shown(car));

  // 2.9 seconds and then 0.2 more put the checks at 2.9 and 3.1, just before and just after the
  // 3-second mark, so an effect that is too short or too long fails.
  s.w().run_for(2.9);
  EXPECT_FALSE(shown(car)) << "the effect plays for 3 real seconds";
  s.w().run_for(0.2);
  EXPECT_FALSE(shown(effect));
  ASSERT_TRUE(shown(car));
  EXPECT_TRUE(shown(s.g->RCamera));
  EXPECT_EQ(car_camera(s.g->RCamera).target.get(), car);
  EXPECT_TRUE(car_camera(s.g->RCamera).isusable);
  EXPECT_TRUE(shown(s.g->carControls));
  EXPECT_FALSE(shown(s.g->robotCamera));
  EXPECT_FALSE(shown(s.g->robotControls));
  // A second of simulation passes before the position check, so it covers where the car comes to
  // rest and not merely where it was placed.
  s.w().run_for(1.0);
  expect_standing_at(*car, *s.level->secondSpawnPos, "the car stands at the second spawn point");
}

// A level with a single vehicle must get through a parking point without looking for a second one.
// The marker moves on while the truck and its camera stay as they were.
TEST(LevelRoster, Level2OnlyMovesTheParkingMarkerOn) {
  LevelScene s;
  s.start_at(2);
  s.play();
  ASSERT_EQ(s.level->VehicleNo.size(), 1u);
  s.g->VehicleParked(false);
  EXPECT_FALSE(shown(s.level->No_of_Parkings[0]));
  EXPECT_TRUE(shown(s.level->No_of_Parkings[1]));
  // The counter runs one ahead of the index of the visible marker: it is 2 while entry 1 shows,
  // and 3 while entry 2 shows after another parking point.
  EXPECT_EQ(s.level->parking_counter, 2);
  EXPECT_TRUE(shown(s.vehicle(0))) << "the truck stays";
  EXPECT_EQ(car_camera(s.g->RCamera).target.get(), s.vehicle(0));
}

// These four swaps have no effect in front of them: the second vehicle must be out as soon as
// VehicleParked returns, unlike level 15, where it takes three seconds.
TEST(LevelRoster, SwapsAtTheFirstParkingPointAndNeverAgain) {
  struct Case {
    int level;
    const char* swap;
  };
  for (const Case& c : {Case{4, "car to motorbike"}, Case{3, "truck to robot"}, Case{6, "truck to car"},
                        Case{5, "ATV to car"}}) {
    SCOPED_TRACE(c.swap);
    LevelScene s;
    s.start_at(c.level);
    s.play();
    GameObject* first = s.vehicle(0);
    GameObject* second = s.vehicle(1);
    s.g->VehicleParked(false);
    ASSERT_TRUE(shown(second));
    EXPECT_FALSE(shown(first));
    s.w().run_for(1.0);
    expect_standing_at(*second, *s.level->secondSpawnPos, c.swap);

    // The common part of the swap is checked above; each case adds what is particular to its pair
    // of vehicles, above all which camera and panel take over and what happens to the checkpoint
    // groups.
    switch (c.level) {
      case 4:
        // A motorbike has its own camera and panel, so both car ones must go off; otherwise two
        // cameras or two sets of controls would be active together.
        EXPECT_EQ(s.g->bikeCamera->get<platform::MotorbikeCamera>()->target.get(), second);
        EXPECT_TRUE(shown(s.g->bikeCamera));
        EXPECT_TRUE(shown(s.g->bikeControls));
        EXPECT_FALSE(shown(s.g->RCamera));
        EXPECT_FALSE(shown(s.g->carControls));
        EXPECT_FALSE(shown(s.level->checkpoints[0]));
        EXPECT_TRUE(shown(s.level->checkpoints[1]));
        break;
      case 3:
        EXPECT_TRUE(shown(s.g->robotCamera));
        EXPECT_TRUE(shown(s.g->robotControls));
        EXPECT_FALSE(shown(s.g->RCamera));
        EXPECT_FALSE(shown(s.g->carControls));
        // The pointers themselves are compared: a rig bound to another panel would leave the
        // visible buttons without effect on the robot.
        EXPECT_EQ(second->get<platform::CharacterRig>()->controls.get(), s.g->robotControls.get())
            << "the robot walks through the controller's robot panel";
        break;
      case 6:
        EXPECT_EQ(car_camera(s.g->RCamera).target.get(), second);
        // Trucks run as Simulator in the table of the first test, so SemiArcade here shows that
        // the swap also changed the shared driving behaviour.
        EXPECT_EQ(CarController::behaviour(), CarBehaviour::SemiArcade);
        EXPECT_TRUE(shown(s.level->dummyTruck));
        EXPECT_TRUE(shown(s.level->checkpoints[0])) << "the checkpoint groups stay";
        break;
      case 5:
        // The ATV was followed by the level's own camera, so the controller's camera has to be
        // aimed anew at the car that replaces it.
        EXPECT_EQ(car_camera(s.g->RCamera).target.get(), second);
        EXPECT_TRUE(shown(s.level->checkpoints[1]));
        break;
    }

    // The second parking point moves the marker on and swaps nothing.
    s.g->VehicleParked(false);
    // 3.5 seconds is longer than the 3-second effect, so a second swap hidden behind one would
    // have finished by now and been seen.
    s.w().run_for(3.5);
    EXPECT_EQ(s.level->parking_counter, 3);
    EXPECT_TRUE(shown(s.level->No_of_Parkings[2]));
    EXPECT_TRUE(shown(second));
    EXPECT_FALSE(shown(first));
  }
}

// Pressing the button gives two effects in a row, both played by the same object: one at the
// robot, then the one that belongs to the swap. The car is therefore out after about 6 seconds,
// not 3.
TEST(LevelRoster, TransformButtonPlaysTheEffectAtTheRobotThenSwaps) {
  LevelScene s;
  s.start_at(8);
  s.play();
  // The position is copied before the press, so the effect is compared with where the robot stood
  // at that moment, whatever becomes of the robot later.
  const Vector3 robot_at = s.vehicle(0)->transform().position();
  s.level->Transform();
  GameObject* effect = s.level->Transformations[0].get();
  EXPECT_TRUE(shown(effect));
  EXPECT_EQ(effect->transform().position(), robot_at);
  // The counter moves on at the press, before either effect has ended and before the robot is
  // hidden.
  EXPECT_EQ(s.level->parking_counter, 2);
  // At 3.1 seconds the first effect is over and the second has begun. A visible effect alone would
  // not tell them apart; the hidden robot does.
  s.w().run_for(3.1);
  EXPECT_FALSE(shown(s.vehicle(0)));
  EXPECT_TRUE(shown(effect)) << "the swap's own effect at the second spawn point";
  s.w().run_for(3.1);
  EXPECT_TRUE(shown(s.vehicle(1)));
  EXPECT_FALSE(shown(effect));
}

// The effect is chosen by direction, not by order: entry 1 for car to robot and entry 0 for robot
// to car. The two levels run the same steps in opposite directions, each in its own block so that
// the first scene is gone before the second starts.
TEST(TransformationRoster, Level6CarTurnsIntoTheRobotAndLevel7RobotIntoTheCar) {
  {
    TransformationScene s;
    s.start_at(6);
    GameObject* car = s.vehicle(0);
    ASSERT_TRUE(car->get<CarController>());
    EXPECT_TRUE(shown(car));
    EXPECT_EQ(car_camera(s.g->RCamera).target.get(), car);
    s.play();
    s.g->VehicleParked(false);
    EXPECT_FALSE(shown(car));
    EXPECT_TRUE(shown(s.level->Transformations[1])) << "effect 1: car to robot";
    EXPECT_FALSE(shown(s.level->Transformations[0]));
    s.w().run_for(3.1);
    EXPECT_FALSE(shown(s.level->Transformations[1]));
    EXPECT_TRUE(shown(s.vehicle(1)));
    EXPECT_TRUE(shown(s.g->robotCamera));
    EXPECT_TRUE(shown(s.g->robotControls));
    EXPECT_FALSE(shown(s.g->RCamera));
    EXPECT_FALSE(shown(s.g->carControls));
  }
  {
    TransformationScene s;
    s.start_at(7);
    GameObject* robot = s.vehicle(0);
    ASSERT_TRUE(robot->get<platform::CharacterRig>());
    EXPECT_TRUE(shown(robot));
    s.play();
    EXPECT_TRUE(shown(s.g->robotControls));
    s.g->VehicleParked(false);
    EXPECT_TRUE(shown(s.level->Transformations[0])) << "effect 0: robot to car";
    s.w().run_for(3.1);
    GameObject* car = s.vehicle(1);
    EXPECT_TRUE(shown(car));
    EXPECT_EQ(car_camera(s.g->RCamera).target.get(), car);
    EXPECT_TRUE(shown(s.g->carControls));
    EXPECT_FALSE(shown(s.g->robotControls));
    EXPECT_EQ(CarController::behaviour(), CarBehaviour::SemiArcade);
    s.w().run_for(1.0);
    expect_standing_at(*car, *s.level->secondSpawnPos, "the car stands at the second spawn point");
  }
}

// The very first main cut-scene cannot be skipped; later ones can, and a skip plays the
// starting cut-scene and shows the objectives once.
TEST(LevelCutScenes, FirstMainCutSceneIsUnskippableAndALaterOneSkips) {
  LevelScene s;
  s.start_at(4);
  // Both flags are set after start_at but before the run past loading, because the cut-scene
  // starts by itself during that run.
  s.level->containsCutScene = true;
  s.level->isMainCutscene = true;
  s.w().run_for(kPastLoading);
  EXPECT_TRUE(shown(s.level->mainCutscene));
  EXPECT_FALSE(shown(s.level->skipCutscene));
  // The stored value records that a main cut-scene has been seen. Other tests write 1 here
  // beforehand to get the skip button straight away.
  EXPECT_EQ(s.w().prefs().get_int(game::keys::IsFirst, 0), 1);
  EXPECT_FALSE(shown(s.g->carControls)) << "cameras and controls off for the cut-scene";
  EXPECT_FALSE(s.level->skipCutscene->get<engine::Button>()->press()) << "the hidden skip button does nothing";

  // 34.5 and then 0.6 more give 35.1 seconds, one check on each side of the 35.
  s.w().run_for(34.5);
  EXPECT_TRUE(shown(s.level->mainCutscene)) << "35 seconds of game time";
  EXPECT_FALSE(shown(s.g->objective_dailoug));
  s.w().run_for(0.6);
  EXPECT_FALSE(shown(s.level->mainCutscene));
  EXPECT_TRUE(shown(s.level->StartingCutScene));
  s.w().run_for(5.0);
  EXPECT_FALSE(shown(s.level->StartingCutScene));
  EXPECT_TRUE(shown(s.g->objective_dailoug));
  EXPECT_EQ(s.g->objectives->text, "Objectives 4");

  // The next main cut-scene offers the skip button, pressed here near its end: the starting
  // cut-scene the skip plays outlasts the main one.
  s.g->Ok_dailoug_pressed();
  // A direct call plays the sequence again without reloading the level. The stored value is 1 by
  // now, so the skip button appears.
  s.level->cutSceneInitilized();
  ASSERT_TRUE(shown(s.level->skipCutscene));
  // The skip comes at 33 of 35 seconds. The starting cut-scene then runs from 33 to 38, so the
  // main sequence reaches its own end at 35 while the other is still playing.
  s.w().run_for(33.0);
  ASSERT_TRUE(s.level->skipCutscene->get<engine::Button>()->press());
  EXPECT_FALSE(shown(s.level->mainCutscene));
  EXPECT_TRUE(shown(s.level->StartingCutScene));
  EXPECT_FALSE(shown(s.g->objective_dailoug));
  s.w().run_for(5.1);
  EXPECT_FALSE(shown(s.level->StartingCutScene));
  EXPECT_TRUE(shown(s.g->objective_dailoug));
  EXPECT_TRUE(s.level->cutsceneSkipped);

  // The main cut-scene's 35 seconds ran out meanwhile: nothing plays or shows again.
  s.g->Ok_dailoug_pressed();
  s.w().run_for(6.0);
  EXPECT_FALSE(shown(s.level->StartingCutScene));
  EXPECT_FALSE(shown(s.level->skipCutscene));
  EXPECT_FALSE(shown(s.g->objective_dailoug));
}

// The checks fall at 12.4 and 12.6 for the main cut-scene, then at 19.4 and 19.7 for the starting
// one, around the expected ends of 12.5 and 19.5 seconds.
TEST(TransformationCutScenes, MainCutSceneRunsTwelveAndAHalfSecondsThenSevenOfTheStartingOne) {
  TransformationScene s;
  s.start_at(3);
  s.play();
  s.w().prefs().set_int(game::keys::IsFirst, 1);
  s.level->isMainCutscene = true;
  s.level->cutSceneInitilized();
  EXPECT_TRUE(shown(s.level->skipCutscene));
  s.w().run_for(12.4);
  EXPECT_TRUE(shown(s.level->mainCutscene));
  s.w().run_for(0.2);
  EXPECT_FALSE(shown(s.level->mainCutscene));
  EXPECT_TRUE(shown(s.level->StartingCutScene));
  s.w().run_for(6.8);
  EXPECT_TRUE(shown(s.level->StartingCutScene)) << "7 seconds, not its own 5";
  s.w().run_for(0.3);
  EXPECT_FALSE(shown(s.level->StartingCutScene));
  EXPECT_TRUE(shown(s.g->objective_dailoug));
  EXPECT_TRUE(shown(s.g->carControls)) << "the mode's own hand-over: car camera and panel";
  EXPECT_TRUE(shown(s.g->RCamera));
}

// Mend: a skip near the end of the main cut-scene plays the starting cut-scene for its own length
// and shows the objectives once; the main sequence's seven seconds do not show them first.
TEST(TransformationCutScenes, ASkipShowsTheObjectivesOnceWhenItOutlastsTheMainSequence) {
  TransformationScene s;
  s.start_at(3);
  s.play();
  s.w().prefs().set_int(game::keys::IsFirst, 1);
  s.level->isMainCutscene = true;
  // Ten seconds is chosen to outlast the main sequence. After a skip at 12 the starting cut-scene
  // runs until 22, while the unskipped sequence would have ended at 12.5 plus 7, which is 19.5.
  // The check at 19.6 therefore catches objectives shown too early, and the one at 22.1 sees them
  // on time.
  s.level->startingCutSceneDuration = 10.0f;
  s.level->cutSceneInitilized();
  s.w().run_for(12.0);
  ASSERT_TRUE(s.level->skipCutscene->get<engine::Button>()->press());
  s.w().run_for(7.6);
  EXPECT_FALSE(shown(s.g->objective_dailoug)) << "the skip's starting cut-scene is still playing";
  EXPECT_TRUE(shown(s.level->StartingCutScene));
  s.w().run_for(2.5);
  EXPECT_TRUE(shown(s.g->objective_dailoug));
  EXPECT_FALSE(shown(s.level->StartingCutScene));
  s.g->Ok_dailoug_pressed();
  s.w().run_for(5.0);
  EXPECT_FALSE(shown(s.g->objective_dailoug));
  EXPECT_EQ(s.w().time().time_scale(), 1.0f);
}

// Mend: without a starting cut-scene the transformation sequence neither shows nor waits for
// one; a skip ends the starting cut-scene at once.
TEST(TransformationCutScenes, WithoutAStartingCutSceneTheSkipEndsAtOnce) {
  TransformationScene s;
  s.start_at(3);
  s.play();
  s.w().prefs().set_int(game::keys::IsFirst, 1);
  s.level->isMainCutscene = true;
  // Cleared before the sequence begins, so both the skip and the unskipped run below meet a null
  // reference.
  s.level->StartingCutScene = nullptr;
  s.level->cutSceneInitilized();
  s.w().run_for(1.0);
  ASSERT_TRUE(s.level->skipCutscene->get<engine::Button>()->press());
  EXPECT_FALSE(shown(s.level->mainCutscene));
  EXPECT_TRUE(s.level->cutsceneSkipped);
  EXPECT_TRUE(shown(s.g->objective_dailoug));
  EXPECT_TRUE(shown(s.g->carControls));

  TransformationScene unskipped;
  unskipped.start_at(3);
  unskipped.play();
  unskipped.level->isMainCutscene = true;
  unskipped.level->StartingCutScene = nullptr;
  unskipped.level->cutSceneInitilized();
  // Just past the 12.5 seconds of the main cut-scene; with the usual seven seconds added the
  // objectives would not come before 19.5.
  unskipped.w().run_for(12.6);
  EXPECT_TRUE(shown(unskipped.g->objective_dailoug)) << "no seven seconds of a cut-scene that is not there";
}

// Mend: the reset addresses the vehicle being driven (entry 1 after the swap, else 0), never the
// free-mode vehicle number, and never past the list.
TEST(LevelReset, ResetsTheVehicleBeingDrivenWhateverTheFreeModeNumber) {
  // 0 and 1 are each right for one leg and wrong for the other, and 7 matches neither vehicle, so
  // a reset that used this number would fail in every round.
  for (int free_number : {0, 1, 7}) {
    SCOPED_TRACE("vehicleNo " + std::to_string(free_number));
    LevelScene s;
    GameConstant::vehicleNo = free_number;
    s.start_at(4);
    s.play();
    s.w().run_for(0.5);
    GameObject* car = s.vehicle(0);
    tip_over(*car);
    s.g->ResetCar1();
    // The y part of the up vector is the cosine of the tilt: above 0.99 means within about 8
    // degrees of upright, and below 0.5 means tipped by more than 60.
    EXPECT_GT(car->transform().up().y, 0.99f) << "the car is reset before the swap";

    s.g->VehicleParked(false);
    GameObject* bike = s.vehicle(1);
    ASSERT_TRUE(bike->get<platform::MotorbikeController>());
    s.w().run_for(0.5);
    tip_over(*bike);
    // The hidden car is tipped as well, since a reset sent to the wrong entry would otherwise go
    // unnoticed.
    tip_over(*car);
    s.g->ResetCar1();
    EXPECT_GT(bike->transform().up().y, 0.99f) << "the motorbike is reset after the swap";
    EXPECT_LT(car->transform().up().y, 0.5f) << "the hidden car is left alone";
    EXPECT_EQ(GameConstant::vehicleNo.get(), free_number) << "the free-mode number stays as it was";
  }
}

// The first vehicle here is a robot, which the reset cannot turn upright: the call leaves a log
// message and the level carries on. After the swap the same call must reach the car in entry 1,
// although the free-mode number is 4.
TEST(TransformationReset, ResetsTheCarOfTheSecondLegAfterTheSwap) {
  TransformationScene s;
  GameConstant::vehicleNo = 4;
  s.start_at(1);
  s.play();
  s.level->ResetCar();
  EXPECT_TRUE(s.log_has("is neither a car nor a motorbike")) << "the robot has no package reset";
  s.g->VehicleParked(false);
  s.w().run_for(3.5);
  GameObject* car = s.vehicle(1);
  tip_over(*car);
  s.level->ResetCar();
  EXPECT_GT(car->transform().up().y, 0.99f);
}

}  // namespace

namespace {

TEST(LevelCompletion, TheAnimationHidesTheStandInsAndTheParkingGaugeForItsLength) {
  LevelScene s;
  s.start_at(4);
  s.play();
  s.g->VehicleParked(true);
  // The animation is already on at 1.1 seconds, so 2 more seconds are enough to see it end,
  // whenever in that first stretch it began.
  s.w().run_for(1.1);
  EXPECT_TRUE(shown(s.level->LevelCompleteAnim));
  EXPECT_FALSE(shown(s.g->parkingFiller));
  for (const auto& d : s.level->dummies) EXPECT_FALSE(shown(d));
  s.w().run_for(2.0);
  EXPECT_FALSE(shown(s.level->LevelCompleteAnim)) << "shown for its 2 seconds";
}

// The two activations are called through member pointers on the same level, so both act on its
// entry 0 and differ just in driving behaviour and far distance.
TEST(TransformationActivations, TruckAndAtvStartOnTheLevelsOwnCamera) {
  struct Case {
    const char* what;
    void (TransformationMode_Handler::*activate)();
    CarBehaviour behaviour;
    float far_clip;  // on a 2100 MB device
  };
  for (const Case& c : {Case{"ATV", &TransformationMode_Handler::ATVActive, CarBehaviour::SemiArcade, 200.0f},
                        Case{"truck", &TransformationMode_Handler::TruckActive, CarBehaviour::Simulator, 1000.0f}}) {
    SCOPED_TRACE(c.what);
    TransformationScene s;
    s.w().device().system_memory_mb = 2100;
    s.start_at(4);
    GameObject* v = s.vehicle(0);
    // Hidden first, so that a visible vehicle afterwards is the work of the activation and not of
    // the level's set-up.
    v->set_active(false);
    (s.level->*c.activate)();
    EXPECT_TRUE(shown(v));
    expect_standing_at(*v, *s.level->spawnPos, c.what);
    EXPECT_TRUE(shown(s.level->carCam));
    EXPECT_EQ(car_camera(s.level->carCam).target.get(), v);
    EXPECT_EQ(car_camera(s.level->carCam).camera->far_clip_plane, c.far_clip);
    EXPECT_EQ(CarController::behaviour(), c.behaviour);
    EXPECT_TRUE(shown(s.g->carControls));
    EXPECT_TRUE(shown(s.g->groundMap));
  }
}

}  // namespace
