/*
 * Runs one level's vehicles, parking points and cut-scenes. Enabling it reads the level number
 * from the gameplay controller and starts the first vehicle; parking then advances a counter, and
 * at 2 the level's swap replaces the first vehicle with the second. Cut-scenes run as coroutines
 * that end by opening the objectives text, either at their natural end or through the skip path.
 * The controller is looked up at each use and may be absent, in which case the vehicles are still
 * handled and the cameras and panels are left out.
 */
#include "gameplay/LevelViewModel_Handler.h"

#include <string>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "frontend/ListFields.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/HandOver.h"
#include "gameplay/ModeCutScenes.h"
#include "gameplay/TextListField.h"
#include "gameplay/RosterTables.h"

namespace game {

namespace {
using L = LevelViewModel_Handler;

const engine::Registration<L> registration("LevelViewModel_Handler", [](auto& t) {
  t.field("objectiveText", &L::objectiveText)
      .field("containsCutScene", &L::containsCutScene)
      .field("isMainCutscene", &L::isMainCutscene)
      .field("mainCutscene", &L::mainCutscene)
      .field("skipCutscene", &L::skipCutscene)
      .field("StartingCutScene", &L::StartingCutScene)
      .field("startingCutSceneDuration", &L::startingCutSceneDuration)
      .field("cutsceneSkipped", &L::cutsceneSkipped)
      .field("selectedLevel_Prefs", &L::selectedLevel_Prefs)
      .field("parking_counter", &L::parking_counter)
      .field("spawnPos", &L::spawnPos)
      .field("secondSpawnPos", &L::secondSpawnPos)
      .field("carCam", &L::carCam)
      .field("dummyTruck", &L::dummyTruck)
      .field("planeTrigger", &L::planeTrigger)
      .field("LevelCompleteAnim", &L::LevelCompleteAnim)
      .field("LevelCompleteAnimDuration", &L::LevelCompleteAnimDuration)
      .op("NextParking", &L::NextParking)
      .op("Transform", &L::Transform)
      .op("NextVehicle", &L::NextVehicle)
      .op("cutSceneInitilized", &L::cutSceneInitilized)
      .op("SkipMainCutScene", &L::SkipMainCutScene)
      .op("EndStartingCutScene", &L::EndStartingCutScene)
      .op("LevelCompleteAnimActive", &L::LevelCompleteAnimActive)
      .op("ResetCar", &L::ResetCar)
      .op("BikeActive", &L::BikeActive);
  // List fields go through helpers of their own, while the chain above registers the single values
  // and the calls.
  text_list_field(t, "secObjective", &L::secObjective);
  object_list_field(t, "No_of_Parkings", &L::No_of_Parkings);
  object_list_field(t, "VehicleNo", &L::VehicleNo);
  object_list_field(t, "Transformations", &L::Transformations);
  object_list_field(t, "checkpoints", &L::checkpoints);
  object_list_field(t, "dummies", &L::dummies);
});
}  // namespace

// Points the clone's references at the copied objects instead of the original's. A new reference
// field has to be added to one of these two lists, or a cloned level would keep acting on the
// level it was copied from.
void LevelViewModel_Handler::on_cloned(const engine::CloneMap& map) {
  for (auto* list : {&No_of_Parkings, &VehicleNo, &Transformations, &checkpoints, &dummies})
    for (auto& r : *list) r = map.remap(r);
  for (auto* r : {&mainCutscene, &skipCutscene, &StartingCutScene, &spawnPos, &secondSpawnPos, &carCam, &dummyTruck,
                  &planeTrigger, &LevelCompleteAnim})
    *r = map.remap(*r);
}

void LevelViewModel_Handler::on_enable() {
  // Must come before the start, which chooses the vehicle by this number. Without a controller the
  // value already stored is used.
  if (Gameplay_Script_Handler* g = controller(*this)) selectedLevel_Prefs = g->selectedLevel_Prefs;
  start_first_vehicle();
}

void LevelViewModel_Handler::start_first_vehicle() {
  Gameplay_Script_Handler* g = controller(*this);
  engine::GameObject* first = entry(VehicleNo, 0);
  const LevelStart start = level_start(selectedLevel_Prefs);
  // Checked ahead of the vehicle, so a level that starts nothing gives no warning about an empty
  // VehicleNo.
  if (start == LevelStart::None) return;
  if (!first) {
    world().log().warning("Level " + engine::text::of(selectedLevel_Prefs) + " has no first vehicle in VehicleNo",
                          log_context());
    return;
  }
  switch (start) {
    case LevelStart::Robot:
      // Its camera and panel come with the objectives OK.
      hand_robot(g, first);
      // Placed while still inactive, so it does not appear at its parking place first.
      place_at_rest(*first, spawnPos.get());
      first->set_active(true);
      break;
    // Cars and trucks take the controller's camera rig and differ in the driving behaviour and in
    // the clip memory figure, which a truck does not give.
    case LevelStart::Car:
      start_ground_vehicle(g, *first, spawnPos.get(), g ? car_camera_rig(*g) : nullptr, kCarClipMemoryMb,
                           platform::CarBehaviour::SemiArcade);
      break;
    case LevelStart::Truck:
      start_ground_vehicle(g, *first, spawnPos.get(), g ? car_camera_rig(*g) : nullptr, std::nullopt,
                           platform::CarBehaviour::Simulator);
      break;
    // The one ground vehicle here that is followed by the level's own carCam, not the controller's
    // rig.
    case LevelStart::Atv:
      start_ground_vehicle(g, *first, spawnPos.get(), carCam.get(), kAtvClipMemoryMb,
                           platform::CarBehaviour::SemiArcade);
      break;
    // The plane is not moved to spawnPos: it starts where it stands in the scene.
    case LevelStart::Plane:
      plane_door_sound();
      first->set_active(true);
      if (g) {
        g->PlanMapActive();
        g->PlaneControlsActive();
      }
      set_shown(planeTrigger, true);
      break;
    case LevelStart::None:
      break;
  }
}

// The counter has to advance first, because NextVehicle tests it. The call that brings it to 2 is
// the one that swaps vehicles.
void LevelViewModel_Handler::NextParking() {
  next_parking_point(No_of_Parkings, parking_counter);
  NextVehicle();
}

// Like NextParking, but plays the effect before the swap. A missing effect object only loses the
// visual; the routine still waits and swaps.
void LevelViewModel_Handler::Transform() {
  next_parking_point(No_of_Parkings, parking_counter);
  if (engine::GameObject* effect = entry(Transformations, 0)) {
    // The effect appears where the vehicle is now, not at a fixed point.
    if (engine::GameObject* first = entry(VehicleNo, 0)) effect->transform().set_position(first->transform().position());
    effect->set_active(true);
  }
  start_routine(transform_then_swap());
}

engine::Routine LevelViewModel_Handler::transform_then_swap() {
  // Real time, so the swap still comes if game time is slowed or stopped.
  co_await engine::wait_real(kTransformSeconds);
  set_shown(entry(Transformations, 0), false);
  NextVehicle();
}

// Does nothing unless the counter is exactly 2 and the level has a swap. On a CarToBike level, for
// example, the bike is placed at secondSpawnPos and activated, the camera and panel change over,
// the car is hidden, checkpoint 1 replaces checkpoint 0 and active_vehicle_ becomes 1.
void LevelViewModel_Handler::NextVehicle() {
  if (parking_counter != 2) return;
  const LevelSwap swap = level_swap(selectedLevel_Prefs);
  if (swap == LevelSwap::None) return;
  engine::GameObject* first = entry(VehicleNo, 0);
  engine::GameObject* second = entry(VehicleNo, 1);
  if (!second) {
    world().log().warning("Level " + engine::text::of(selectedLevel_Prefs) + " has no second vehicle to swap to",
                          log_context());
    return;
  }
  Gameplay_Script_Handler* g = controller(*this);
  switch (swap) {
    // The one swap that takes time: the robot goes at once, the effect plays at the second spawn
    // point and the car follows from the routine. It returns early so that active_vehicle_ does
    // not name the car before it is there.
    case LevelSwap::RobotToCar:
      set_shown(first, false);
      if (engine::GameObject* effect = entry(Transformations, 0)) {
        place_at_rest(*effect, secondSpawnPos.get());
        effect->set_active(true);
      }
      start_routine(robot_becomes_car());
      return;
    case LevelSwap::TruckToRobot:
      // The controller is given the robot before its camera and panel are switched on.
      hand_robot(g, second);
      place_at_rest(*second, secondSpawnPos.get());
      if (g) {
        car_camera_and_panel(*g, false);
        robot_camera_and_panel(*g, true);
      }
      set_shown(first, false);
      second->set_active(true);
      break;
    case LevelSwap::CarToBike:
      place_at_rest(*second, secondSpawnPos.get());
      second->set_active(true);
      if (g) {
        // The camera gets its new target before it is switched on, so it does not open on the old
        // one.
        point_bike_camera(*g, second);
        car_camera_and_panel(*g, false);
        bike_camera_and_panel(*g, true);
      }
      set_shown(first, false);
      set_shown(entry(checkpoints, 0), false);
      set_shown(entry(checkpoints, 1), true);
      break;
    // Both vehicles use the car camera, so it is only pointed at the new vehicle and no panel
    // changes.
    case LevelSwap::AtvToCar:
      place_at_rest(*second, secondSpawnPos.get());
      second->set_active(true);
      if (g) point_car_camera(car_camera_rig(*g), second);
      set_shown(first, false);
      set_shown(entry(checkpoints, 0), false);
      set_shown(entry(checkpoints, 1), true);
      break;
    case LevelSwap::TruckToCar:
      place_at_rest(*second, secondSpawnPos.get());
      second->set_active(true);
      if (g) point_car_camera(car_camera_rig(*g), second);
      // The truck was started with the Simulator behaviour, which would otherwise stay in force
      // for the car.
      set_car_behaviour(platform::CarBehaviour::SemiArcade);
      set_shown(first, false);
      set_shown(dummyTruck, true);
      break;
    case LevelSwap::None:
      return;
  }
  // Reached by the swaps that finish at once; ResetCar uses this index.
  active_vehicle_ = 1;
}

engine::Routine LevelViewModel_Handler::robot_becomes_car() {
  co_await engine::wait_real(kTransformSeconds);
  set_shown(entry(Transformations, 0), false);
  // The car and the controller are looked up after the wait, since either may have gone meanwhile.
  // Without the car, active_vehicle_ keeps its value.
  engine::GameObject* car = entry(VehicleNo, 1);
  if (!car) co_return;
  place_at_rest(*car, secondSpawnPos.get());
  if (Gameplay_Script_Handler* g = controller(*this)) {
    // Camera and panel are made ready before the car is activated below.
    point_car_camera(car_camera_rig(*g), car, true);
    robot_camera_and_panel(*g, false);
    car_camera_and_panel(*g, true);
  }
  car->set_active(true);
  active_vehicle_ = 1;
}

void LevelViewModel_Handler::cutSceneInitilized() { start_routine(cut_scenes()); }

// Plays the main scene and then the starting scene, or the starting scene alone when
// isMainCutscene is off. With neither present it goes straight to the objectives text.
engine::Routine LevelViewModel_Handler::cut_scenes() {
  Gameplay_Script_Handler* g = controller(*this);
  if (g) g->DisableCamerasAndControls();
  if (isMainCutscene) {
    show_skip_unless_first(world(), keys::IsFirst, skipCutscene);
    set_shown(mainCutscene, true);
    co_await engine::wait_game(kMainCutsceneSeconds);
    set_shown(mainCutscene, false);
    set_shown(skipCutscene, false);
    // Read after the wait, because EndStartingCutScene can set the flag while the main scene is
    // still being timed.
    if (!cutsceneSkipped && StartingCutScene) {
      set_shown(StartingCutScene, true);
      co_await engine::wait_game(static_cast<double>(startingCutSceneDuration));
      set_shown(StartingCutScene, false);
    }
  } else if (StartingCutScene) {
    set_shown(StartingCutScene, true);
    co_await engine::wait_game(static_cast<double>(startingCutSceneDuration));
    set_shown(StartingCutScene, false);
  }
  // When the flag is set, EndStartingCutScene has already opened the objectives text.
  if (!cutsceneSkipped) {
    if (Gameplay_Script_Handler* now = controller(*this)) now->initializeObjective_Text();
  }
}

// Cuts the main scene short and goes on to the starting scene, which still gets its full duration.
// Without a starting scene the sequence ends at once.
void LevelViewModel_Handler::SkipMainCutScene() {
  set_shown(mainCutscene, false);
  if (!StartingCutScene) {
    EndStartingCutScene();
    return;
  }
  set_shown(StartingCutScene, true);
  start_routine(end_starting_after(static_cast<double>(startingCutSceneDuration)));
}

// Runs beside cut_scenes, which keeps its own wait; cutsceneSkipped is how the two are kept in
// step.
engine::Routine LevelViewModel_Handler::end_starting_after(double seconds) {
  co_await engine::wait_game(seconds);
  EndStartingCutScene();
}

// The end of the skip path: it opens the objectives text and then sets the flag that tells
// cut_scenes to leave that out.
void LevelViewModel_Handler::EndStartingCutScene() {
  set_shown(StartingCutScene, false);
  if (Gameplay_Script_Handler* g = controller(*this)) g->initializeObjective_Text();
  cutsceneSkipped = true;
}

void LevelViewModel_Handler::LevelCompleteAnimActive() {
  start_level_complete_animation(controller(*this), dummies, LevelCompleteAnim);
}

// Resets whichever vehicle is being driven, so after a swap it is the second one and not the
// first.
void LevelViewModel_Handler::ResetCar() { reset_entry(*this, VehicleNo, active_vehicle_); }

// Takes the bike from entry 0, so it suits a level whose first vehicle is one.
void LevelViewModel_Handler::BikeActive() { start_bike(controller(*this), entry(VehicleNo, 0), spawnPos.get()); }

}  // namespace game
