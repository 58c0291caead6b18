/*
 * Sets up a stunt level when it is enabled: it looks up the chosen vehicle, puts it at rest at the
 * spawn point, aims the level's camera at it and turns on the car controls. Two timed routines
 * stand beside this, one changing the camera view after set-up and one showing the objectives
 * after the cut-scene. The index settled at set-up is the one ResetCar uses later.
 */
#include "gameplay/StuntModeHandler.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/HandOver.h"
#include "gameplay/TextListField.h"
#include "state/PrefKeys.h"

namespace game {

namespace {
using S = StuntModeHandler;

const engine::Registration<S> registration("StuntModeHandler", [](auto& t) {
  t.field("objectiveText", &S::objectiveText)
      .field("containsCutScene", &S::containsCutScene)
      .field("stuntselectedLevel_Prefs", &S::stuntselectedLevel_Prefs)
      .field("carCam", &S::carCam)
      .field("spawnPos", &S::spawnPos)
      .field("dummyPlaneStart", &S::dummyPlaneStart)
      .field("checkpoins", &S::checkpoins)
      .field("levelcompletecam", &S::levelcompletecam)
      .op("cutSceneInitilized", &S::cutSceneInitilized)
      .op("ResetCar", &S::ResetCar);
  text_list_field(t, "secObjective", &S::secObjective);
  object_list_field(t, "VehicleNo", &S::VehicleNo);
});
}  // namespace

void StuntModeHandler::on_cloned(const engine::CloneMap& map) {
  for (auto& r : VehicleNo) r = map.remap(r);
  // Loops over pointers to the members, so each remapped reference is written into the field
  // itself and not into a copy.
  for (auto* r : {&carCam, &spawnPos, &dummyPlaneStart, &checkpoins, &levelcompletecam}) *r = map.remap(*r);
}

void StuntModeHandler::on_enable() {
  Gameplay_Script_Handler* g = controller(*this);
  if (g) stuntselectedLevel_Prefs = g->selectedStuntLevel_Prefs;
  current_ = checked_index(*this, VehicleNo, world().prefs().get_int(keys::CurrentVehicle, 0), "CurrentVehicle");
  engine::GameObject* vehicle = entry(VehicleNo, current_);
  // Without a vehicle the set-up ends here, before the camera, the controls and the car behaviour
  // are touched.
  if (!vehicle) {
    world().log().warning("Stunt level has no vehicles in VehicleNo", log_context());
    return;
  }
  vehicle->set_active(true);
  place_at_rest(*vehicle, spawnPos.get());
  set_shown(carCam, true);
  point_car_camera(carCam.get(), vehicle);
  // The camera change waits in its own routine, so the controls below are on without that delay.
  start_routine(third_person_later());
  if (g) g->CarControlsActive();
  set_car_behaviour(platform::CarBehaviour::Racing);
}

engine::Routine StuntModeHandler::third_person_later() {
  co_await engine::wait_real(kThirdPersonAfterSeconds);
  car_camera_third_person(carCam.get());
}

void StuntModeHandler::cutSceneInitilized() { start_routine(objectives_after_cut_scene()); }

engine::Routine StuntModeHandler::objectives_after_cut_scene() {
  co_await engine::wait_game(kCutSceneSeconds);
  // Looked up after the wait, since a pointer taken before it could have gone stale in those six
  // seconds.
  if (Gameplay_Script_Handler* g = controller(*this)) g->showPrimaryObjectives();
}

void StuntModeHandler::ResetCar() { reset_entry(*this, VehicleNo, current_); }

}  // namespace game
