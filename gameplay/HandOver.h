#pragma once
// The gameplay controller's cameras and panels as the mode controllers switch them when a
// vehicle starts or is swapped. Every helper tolerates a missing gameplay controller or a
// missing scene object: the step is skipped.
#include <initializer_list>
#include <optional>

#include "engine/core/GameObject.h"
#include "gameplay/SceneRefs.h"
#include "platform/vehicles/CarController.h"

namespace engine {
class Component;
}

namespace game {

class Gameplay_Script_Handler;

// The running gameplay controller; null (and a warning naming `who`) when there is none.
Gameplay_Script_Handler* controller(const engine::Component& who);

// A car camera rig (an object carrying platform::CarCamera) pointed at `target`, made usable
// when asked; the rig's object is left on or off as it is.
void point_car_camera(engine::GameObject* rig, engine::GameObject* target, bool make_usable = false);
// The rig put into its third-person view.
void car_camera_third_person(engine::GameObject* rig);

// The gameplay controller's car camera ("RCamera") and car panel, the motorbike camera and
// panel, the robot camera and panel: each pair on or off together.
void car_camera_and_panel(Gameplay_Script_Handler& g, bool on);
void bike_camera_and_panel(Gameplay_Script_Handler& g, bool on);
void robot_camera_and_panel(Gameplay_Script_Handler& g, bool on);

// The gameplay controller's car camera rig object.
engine::GameObject* car_camera_rig(Gameplay_Script_Handler& g);
// The motorbike camera pointed at `bike`.
void point_bike_camera(Gameplay_Script_Handler& g, engine::GameObject* bike);

// A walking robot handed to the player walks through the gameplay controller's robot panel and
// is followed by its robot camera, unless the scene gave it panel and camera of its own.
void hand_robot(Gameplay_Script_Handler* g, engine::GameObject* robot);

// A car-like vehicle (car, truck, ATV) handed to the player as a level starts: activated and
// placed at `spawn` at rest, the camera rig `rig` switched on and pointed at it (its far clipping
// set by device memory when a memory limit is given), the car panel and the ground minimap
// shown, and the car package's behaviour set.
void start_ground_vehicle(Gameplay_Script_Handler* g, engine::GameObject& vehicle, const engine::GameObject* spawn,
                          engine::GameObject* rig, std::optional<int> clip_memory_mb,
                          platform::CarBehaviour behaviour);

// A motorbike placed at `spawn` at rest, activated and followed by the motorbike camera.
void start_bike(Gameplay_Script_Handler* g, engine::GameObject* bike, const engine::GameObject* spawn);

// The aeroplane handed over once its door has opened: activated, the aeroplane minimap shown,
// the parked stand-ins in `parked` hidden, the aeroplane panel handed over once the count-down
// ends, and its route's checkpoints shown.
void start_plane(Gameplay_Script_Handler* g, engine::GameObject* plane, std::initializer_list<ObjectRef> parked,
                 const ObjectRef& route);

// The parking chain moves on: point `counter - 1` hidden, point `counter` shown, `counter` + 1.
void next_parking_point(const ObjectList& parkings, int& counter);

// The level-complete animation begins: the stand-by props and the controller's parking gauge
// hidden, the animation shown.
void start_level_complete_animation(Gameplay_Script_Handler* g, const ObjectList& dummies, const ObjectRef& animation);

// The car package's behaviour preset, global to every car.
void set_car_behaviour(platform::CarBehaviour behaviour);

// The door sound of the aeroplane levels, when a sound manager exists.
void plane_door_sound();

}  // namespace game
