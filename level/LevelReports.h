#pragma once
// What the checkpoints, pickups, hazards, goals and the timer share: reaching the gameplay
// controller to complete or fail the level, the "PickUp" sound of the scene, freezing a
// vehicle's body, and a missing scene object reported once per world rather than every time.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

class Gameplay_Script_Handler;

// The running gameplay controller; null (and logged with `who`) when none runs.
Gameplay_Script_Handler* running_controller(const engine::Component& who);

// `level_fail_dailoug` on the running controller, now or after `seconds` of game time. The
// delayed call belongs to `who`: it is dropped when `who` is destroyed, or has been asked to be,
// before it falls due.
void fail_level(const engine::Component& who);
void fail_level_after(const engine::Component& who, double seconds);

// The body on `object` made kinematic (frozen) or dynamic again; an object without one is
// logged with `who`.
void set_kinematic(const engine::Component& who, engine::GameObject* object, bool kinematic);

// Logs `line` the first time it is reported in this world, then stays quiet.
void warn_once(const engine::Component& who, std::string_view line);

// The ground a dropped box can touch: colliders tagged "Tarren" or "Road".
bool is_ground(const engine::Collider& collider);

// Plays the sound source of the scene object named "PickUp". Without it the sound is skipped
// and the missing object logged once.
void play_pickup_sound(const engine::Component& who);

}  // namespace game
