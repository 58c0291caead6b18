/*
 * Runs a level of two legs with a change of vehicle between them. Enabling picks the first leg
 * from the level number and sets up vehicle 0; when the parking counter stands at 2, that vehicle
 * is hidden, an effect plays at the second spawn point, and a timed routine then hands over
 * vehicle 1. The cut-scene routines run apart from this and lead to the objectives and the car
 * camera. The normal path and the skip path meet through two flags, which tell the waiting routine
 * whether the other has taken over.
 */
#include "gameplay/TransformationMode_Handler.h"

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
using T = TransformationMode_Handler;

const engine::Registration<T> registration("TransformationMode_Handler", [](auto& t) {
  t.field("objectiveText", &T::objectiveText)
      .field("containsCutScene", &T::containsCutScene)
      .field("isMainCutscene", &T::isMainCutscene)
      .field("mainCutscene", &T::mainCutscene)
      .field("skipCutscene", &T::skipCutscene)
      .field("StartingCutScene", &T::StartingCutScene)
      .field("startingCutSceneDuration", &T::startingCutSceneDuration)
      .field("cutsceneSkipped", &T::cutsceneSkipped)
      .field("transformationSelectedLevelPrefs", &T::transformationSelectedLevelPrefs)
      .field("parking_counter", &T::parking_counter)
      .field("spawnPos", &T::spawnPos)
      .field("secondSpawnPos", &T::secondSpawnPos)
      .field("carCam", &T::carCam)
      .field("dummyTruck", &T::dummyTruck)
      .field("checkpoins", &T::checkpoins)
      .field("dummyPlaneStart", &T::dummyPlaneStart)
      .field("dummyPlane_Level10", &T::dummyPlane_Level10)
      .field("LevelCompleteAnim", &T::LevelCompleteAnim)
      .field("LevelCompleteAnimDuration", &T::LevelCompleteAnimDuration)
      .op("NextParking", &T::NextParking)
      .op("NextVehicle", &T::NextVehicle)
      .op("cutSceneInitilized", &T::cutSceneInitilized)
      .op("SkipMainCutScene", &T::SkipMainCutScene)
      .op("EndStartingCutScene", &T::EndStartingCutScene)
      .op("EnableCamerasAndControls", &T::EnableCamerasAndControls)
      .op("LevelCompleteAnimActive", &T::LevelCompleteAnimActive)
      .op("ResetCar", &T::ResetCar)
      .op("BikeActive", &T::BikeActive)
      .op("ATVActive", &T::ATVActive)
      .op("TruckActive", &T::TruckActive)
      .op("PlaneActive", &T::PlaneActive);
  text_list_field(t, "secObjective", &T::secObjective);
  object_list_field(t, "No_of_Parkings", &T::No_of_Parkings);
  object_list_field(t, "VehicleNo", &T::VehicleNo);
  object_list_field(t, "Transformations", &T::Transformations);
  object_list_field(t, "checkpoints", &T::checkpoints);
  object_list_field(t, "dummies", &T::dummies);
});
}  // namespace

void TransformationMode_Handler::on_cloned(const engine::CloneMap& map) {
  // Both loops work through pointers to the members, so the remapped references end up in this
  // object's own fields.
  for (auto* list : {&No_of_Parkings, &VehicleNo, &Transformations, &checkpoints, &dummies})
    for (auto& r : *list) r = map.remap(r);
  for (auto* r : {&mainCutscene, &skipCutscene, &StartingCutScene, &spawnPos, &secondSpawnPos, &carCam, &dummyTruck,
                  &checkpoins, &dummyPlaneStart, &dummyPlane_Level10, &LevelCompleteAnim})
    *r = map.remap(*r);
}

void TransformationMode_Handler::on_enable() {
  Gameplay_Script_Handler* g = controller(*this);
  if (g) transformationSelectedLevelPrefs = g->transformationSelectedLevelPrefs;
  const TransformationStart start = transformation_start(transformationSelectedLevelPrefs);
  // A level number without a start kind leaves the vehicles and cameras as the scene has them.
  if (start == TransformationStart::None) return;
  engine::GameObject* first = entry(VehicleNo, 0);
  if (!first) {
    world().log().warning("Transformation level " + engine::text::of(transformationSelectedLevelPrefs) +
                              " has no first vehicle in VehicleNo",
                          log_context());
    return;
  }
  if (start == TransformationStart::Robot) {
    // Its camera and panel come with the objectives OK.
    hand_robot(g, first);
    place_at_rest(*first, spawnPos.get());
    first->set_active(true);
    return;
  }
  // The car leg films with the controller's camera rig, or passes null when there is no
  // controller; the ATV and truck starts below use the level's own `carCam` instead.
  start_ground_vehicle(g, *first, spawnPos.get(), g ? car_camera_rig(*g) : nullptr, kCarClipMemoryMb,
                       platform::CarBehaviour::SemiArcade);
}

void TransformationMode_Handler::NextParking() {
  next_parking_point(No_of_Parkings, parking_counter);
  // Has to follow the parking step, because NextVehicle decides by the counter as it stands after
  // the point has been passed.
  NextVehicle();
}

void TransformationMode_Handler::NextVehicle() {
  // The counter begins at 1 and only the value 2 starts the swap, so later parking points change
  // no vehicle.
  if (parking_counter != 2) return;
  const TransformationStart start = transformation_start(transformationSelectedLevelPrefs);
  if (start == TransformationStart::None) return;
  // The second leg is the opposite of the first: a robot start gives effect 0 and ends in the car,
  // while level 3 starts in the car, so it gets effect 1 and ends as the robot.
  const bool to_car = start == TransformationStart::Robot;
  const int effect_index = to_car ? 0 : 1;
  set_shown(entry(VehicleNo, 0), false);
  // A missing effect is no obstacle: the wait and the swap still run, just with nothing to see in
  // between.
  if (engine::GameObject* effect = entry(Transformations, effect_index)) {
    place_at_rest(*effect, secondSpawnPos.get());
    effect->set_active(true);
  }
  start_routine(swap_after_effect(effect_index, to_car));
}

engine::Routine TransformationMode_Handler::swap_after_effect(int effect, bool to_car) {
  // Counted in real time, so a slowed or paused game clock does not hold up the swap.
  co_await engine::wait_real(kTransformSeconds);
  set_shown(entry(Transformations, effect), false);
  engine::GameObject* second = entry(VehicleNo, 1);
  // The first vehicle is already hidden by now, and `active_vehicle_` stays 0, so ResetCar keeps
  // addressing entry 0.
  if (!second) {
    world().log().warning("Transformation level " + engine::text::of(transformationSelectedLevelPrefs) +
                              " has no second vehicle to swap to",
                          log_context());
    co_return;
  }
  place_at_rest(*second, secondSpawnPos.get());
  Gameplay_Script_Handler* g = controller(*this);
  if (to_car) {
    if (g) point_car_camera(car_camera_rig(*g), second, true);
    set_car_behaviour(platform::CarBehaviour::SemiArcade);
    if (g) {
      // In both directions the old camera and panel go off before the new ones come on, so the two
      // sets are not switched on together.
      robot_camera_and_panel(*g, false);
      car_camera_and_panel(*g, true);
    }
  } else if (g) {
    hand_robot(g, second);
    car_camera_and_panel(*g, false);
    robot_camera_and_panel(*g, true);
  }
  // Activated last, when its place, camera and panel are settled.
  second->set_active(true);
  // From here on ResetCar works on the second vehicle.
  active_vehicle_ = 1;
}

void TransformationMode_Handler::cutSceneInitilized() { start_routine(cut_scenes()); }

engine::Routine TransformationMode_Handler::cut_scenes() {
  // The matching switch-on is EnableCamerasAndControls, called at the end of this routine or by
  // EndStartingCutScene after a skip.
  if (Gameplay_Script_Handler* g = controller(*this)) g->DisableCamerasAndControls();
  if (isMainCutscene) {
    show_skip_unless_first(world(), keys::IsFirst, skipCutscene);
    set_shown(mainCutscene, true);
    co_await engine::wait_game(kMainCutsceneSeconds);
    set_shown(mainCutscene, false);
    // This is where the skip control goes away, even after a skip: SkipMainCutScene hides only the
    // main cut-scene.
    set_shown(skipCutscene, false);
    // A skip pressed meanwhile plays the starting cut-scene for its own length and shows the
    // objectives itself; the seven seconds here could end before it and show them twice.
    if (skip_pressed_) co_return;
    // After the main cut-scene the starting one gets a fixed 7 seconds; `startingCutSceneDuration`
    // counts when it plays alone or follows a skip.
    if (!cutsceneSkipped && StartingCutScene) {
      set_shown(StartingCutScene, true);
      co_await engine::wait_game(kStartingAfterMainSeconds);
      set_shown(StartingCutScene, false);
    }
  } else if (StartingCutScene) {
    set_shown(StartingCutScene, true);
    co_await engine::wait_game(static_cast<double>(startingCutSceneDuration));
    set_shown(StartingCutScene, false);
  }
  // EndStartingCutScene sets this flag after showing the objectives and the car camera itself, so
  // neither is repeated here.
  if (!cutsceneSkipped) {
    if (Gameplay_Script_Handler* g = controller(*this)) g->showPrimaryObjectives();
    EnableCamerasAndControls();
  }
}

void TransformationMode_Handler::SkipMainCutScene() {
  // Tells cut_scenes, which may still be waiting out the main cut-scene, to leave when it wakes.
  skip_pressed_ = true;
  set_shown(mainCutscene, false);
  // A level without a starting cut-scene ends it at once, as level mode does.
  if (!StartingCutScene) {
    EndStartingCutScene();
    return;
  }
  set_shown(StartingCutScene, true);
  // Example: with a starting cut-scene of 10 s, a skip 5 s into the main one lets cut_scenes wake
  // at 12.5 s and leave, and this routine shows the objectives at 15 s.
  start_routine(end_starting_after(static_cast<double>(startingCutSceneDuration)));
}

engine::Routine TransformationMode_Handler::end_starting_after(double seconds) {
  co_await engine::wait_game(seconds);
  EndStartingCutScene();
}

// The common end of the skip path, reached at once or after the starting cut-scene; each call
// shows the objectives again, as no flag is tested here.
void TransformationMode_Handler::EndStartingCutScene() {
  set_shown(StartingCutScene, false);
  if (Gameplay_Script_Handler* g = controller(*this)) g->showPrimaryObjectives();
  EnableCamerasAndControls();
  cutsceneSkipped = true;
}

void TransformationMode_Handler::EnableCamerasAndControls() {
  if (Gameplay_Script_Handler* g = controller(*this)) car_camera_and_panel(*g, true);
}

void TransformationMode_Handler::LevelCompleteAnimActive() {
  start_level_complete_animation(controller(*this), dummies, LevelCompleteAnim);
}

void TransformationMode_Handler::ResetCar() { reset_entry(*this, VehicleNo, active_vehicle_); }

void TransformationMode_Handler::BikeActive() {
  start_bike(controller(*this), entry(VehicleNo, 0), spawnPos.get());
}

void TransformationMode_Handler::ATVActive() {
  // The vehicle is passed on by reference, so an empty entry has to be caught here; then nothing
  // starts.
  if (engine::GameObject* atv = entry(VehicleNo, 0))
    start_ground_vehicle(controller(*this), *atv, spawnPos.get(), carCam.get(), kAtvClipMemoryMb,
                         platform::CarBehaviour::SemiArcade);
}

void TransformationMode_Handler::TruckActive() {
  // Differs from the ATV start in passing no clip memory figure and in using the simulator
  // behaviour.
  if (engine::GameObject* truck = entry(VehicleNo, 0))
    start_ground_vehicle(controller(*this), *truck, spawnPos.get(), carCam.get(), std::nullopt,
                         platform::CarBehaviour::Simulator);
}

void TransformationMode_Handler::PlaneActive() {
  plane_door_sound();
  // The door sound starts at once, while the aeroplane itself waits 4 game seconds in the routine.
  start_routine(plane_after_door());
}

engine::Routine TransformationMode_Handler::plane_after_door() {
  co_await engine::wait_game(kPlaneStartSeconds);
  // The controller and the vehicle are looked up only now, so the start uses what exists after the
  // wait.
  start_plane(controller(*this), entry(VehicleNo, 0), {dummyPlaneStart, dummyPlane_Level10}, checkpoins);
}

}  // namespace game
