#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicles/GroundDrive.h"
#include "platform/vehicles/InputSource.h"

namespace platform {

// How the vehicle stand-ins move their object. With a body the physics step moves it (the
// controller sets the velocity); a kinematic body holds the vehicle where it is (the game
// freezes vehicles that way); without a body the transform is moved directly.
enum class BodyState { None, Free, Frozen };

BodyState body_state(const engine::Rigidbody* body);

// The body named in the scene, else the one on the object itself.
engine::Rigidbody* vehicle_body(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named);

// The models carry their own weight: nothing here stands on a ground that could hold it up.
void take_charge_of(engine::Rigidbody* body);

// Fills an empty `named` with the object's own body and takes charge of it (on create).
void bind_vehicle_body(engine::GameObject& object, engine::Ref<engine::Rigidbody>& named);

// The panel a vehicle is driven through is shown; a vehicle given no panel always listens.
bool controls_shown(const engine::Ref<engine::GameObject>& controls);

// A frozen vehicle stands: what reads its body (crash checks, contacts) sees no motion, and it
// starts from rest when released.
void hold_frozen(engine::Rigidbody& body);

// One physics step of a ground vehicle under `input`; false (and the model stopped) when frozen.
bool drive_ground_vehicle(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named, GroundDrive& drive,
                          const DriveHandling& handling, const CarInput& input, float dt);

// Upright where it stands, heading kept, standing still.
void reset_ground_vehicle(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named, GroundDrive& drive);

// Applies `velocity` for `dt`; returns false when the vehicle is frozen.
bool move_vehicle(engine::GameObject& object, engine::Rigidbody* body, const engine::Vector3& velocity, float dt);

}  // namespace platform
