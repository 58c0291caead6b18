/*
 * Puts a vehicle into the player's hands by switching objects, cameras, control panels and
 * minimaps together. The pointer from `controller` can be passed straight to the helpers that take
 * a pointer, which skip the controller's steps when it is null; those taking a reference need the
 * null check done first. The start functions build on the smaller helpers. Nothing is stored here:
 * the state lives in the controller, the camera rigs, the caller's parking counter and the car
 * package's shared behaviour.
 */
#include "gameplay/HandOver.h"

#include "engine/core/World.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/ModeVehicles.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/MotorbikeCamera.h"

namespace game {

Gameplay_Script_Handler* controller(const engine::Component& who) {
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  if (!g)
    who.world().log().warning(who.game_object().name() + ": no gameplay controller is running", who.log_context());
  return g;
}

// A null `target` is still written and leaves the camera without one. `make_usable` can only turn
// the flag on; passing false keeps its present value.
void point_car_camera(engine::GameObject* rig, engine::GameObject* target, bool make_usable) {
  if (!rig) return;
  auto* cam = rig->get<platform::CarCamera>();
  if (!cam) return;
  cam->target = target;
  if (make_usable) cam->isusable = true;
}

void car_camera_third_person(engine::GameObject* rig) {
  if (!rig) return;
  if (auto* cam = rig->get<platform::CarCamera>()) cam->third_person_view();
}

engine::GameObject* car_camera_rig(Gameplay_Script_Handler& g) { return g.RCamera.get(); }

void car_camera_and_panel(Gameplay_Script_Handler& g, bool on) {
  set_shown(g.RCamera, on);
  if (on)
    g.CarControlsActive();
  else
    g.CarControlsDeActive();
}

void bike_camera_and_panel(Gameplay_Script_Handler& g, bool on) {
  set_shown(g.bikeCamera, on);
  if (on)
    g.BikeControlsActive();
  else
    g.BikeControlsDeActive();
}

void robot_camera_and_panel(Gameplay_Script_Handler& g, bool on) {
  set_shown(g.robotCamera, on);
  if (on)
    g.RobotControlsActive();
  else
    g.RobotControlsDeActive();
}

void point_bike_camera(Gameplay_Script_Handler& g, engine::GameObject* bike) {
  engine::GameObject* rig = g.bikeCamera.get();
  if (!rig) return;
  if (auto* cam = rig->get<platform::MotorbikeCamera>()) cam->target = bike;
}

void hand_robot(Gameplay_Script_Handler* g, engine::GameObject* robot) {
  if (!g || !robot) return;
  auto* rig = robot->get<platform::CharacterRig>();
  if (!rig) return;
  // Only empty references are filled, so a panel or camera already set survives, and a second call
  // changes nothing.
  if (!rig->controls) rig->controls = g->robotControls;
  if (!rig->camera) rig->camera = g->robotCamera;
}

void start_ground_vehicle(Gameplay_Script_Handler* g, engine::GameObject& vehicle, const engine::GameObject* spawn,
                          engine::GameObject* rig, std::optional<int> clip_memory_mb,
                          platform::CarBehaviour behaviour) {
  vehicle.set_active(true);
  place_at_rest(vehicle, spawn);
  set_shown(rig, true);
  point_car_camera(rig, &vehicle);
  // Without a limit the rig keeps its current far clipping.
  if (clip_memory_mb) set_car_camera_far_clip(rig, *clip_memory_mb);
  if (g) {
    g->CarControlsActive();
    g->GroundMapActive();
  }
  // Outside the null check because the behaviour belongs to the car package and is set even with
  // no controller running.
  set_car_behaviour(behaviour);
}

void start_bike(Gameplay_Script_Handler* g, engine::GameObject* bike, const engine::GameObject* spawn) {
  if (!bike) return;
  place_at_rest(*bike, spawn);
  bike->set_active(true);
  if (g) point_bike_camera(*g, bike);
}

void start_plane(Gameplay_Script_Handler* g, engine::GameObject* plane, std::initializer_list<ObjectRef> parked,
                 const ObjectRef& route) {
  set_shown(plane, true);
  if (g) g->PlanMapActive();
  for (const ObjectRef& p : parked) set_shown(p, false);
  if (g) g->PlaneControlsActive();
  set_shown(route, true);
}

// With `counter` at 1, entry 0 is hidden, entry 1 is shown and `counter` becomes 2. The counter
// advances even when no entry exists at an index, and at 0 the first lookup asks for -1, so
// `entry` has to cope with indices outside the list.
void next_parking_point(const ObjectList& parkings, int& counter) {
  set_shown(entry(parkings, counter - 1), false);
  set_shown(entry(parkings, counter), true);
  ++counter;
}

void start_level_complete_animation(Gameplay_Script_Handler* g, const ObjectList& dummies, const ObjectRef& animation) {
  for (const ObjectRef& d : dummies) set_shown(d, false);
  if (g) set_shown(g->parkingFiller, false);
  set_shown(animation, true);
}

void set_car_behaviour(platform::CarBehaviour behaviour) { platform::CarController::set_behaviour(behaviour); }

void plane_door_sound() {
  if (SoundManager_Script* sound = SoundManager_Script::instance.get()) sound->PlaneDoorEffect();
}

}  // namespace game
