#pragma once
// The gameplay controller's cameras and panels as the mode controllers switch them when a
// vehicle starts or is swapped. Every helper tolerates a missing gameplay controller or a
// missing scene object: the step is skipped.
#include "engine/core/GameObject.h"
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

// The car package's behaviour preset, global to every car.
void set_car_behaviour(platform::CarBehaviour behaviour);

// The door sound of the aeroplane levels, when a sound manager exists.
void plane_door_sound();

}  // namespace game
