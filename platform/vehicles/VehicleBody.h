#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace platform {

// How a vehicle stand-in stands: driven by the simulation through its body, or held where it
// is by a kinematic body (the game freezes vehicles that way), or without a body at all.
enum class BodyState { None, Free, Frozen };

BodyState body_state(const engine::Rigidbody* body);

// The body named in the scene, else the one on the object itself.
engine::Rigidbody* vehicle_body(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named);

// Fills an empty `named` with the object's own body (on create).
void bind_vehicle_body(engine::GameObject& object, engine::Ref<engine::Rigidbody>& named);

// The panel a vehicle is driven through is shown; a vehicle given no panel always listens.
bool controls_shown(const engine::Ref<engine::GameObject>& controls);

// A frozen vehicle stands: what reads its body (crash checks, contacts) sees no motion, and it
// starts from rest when released.
void hold_frozen(engine::Rigidbody& body);

// Upright where it stands, heading kept, standing still.
void reset_upright(engine::GameObject& object, engine::Rigidbody* body);

// Turns the body towards upright about a level axis (yaw is left alone) with the given
// stiffness (per second squared) and damping (per second): how stunt vehicles right themselves
// in the air.
void level_out(engine::Rigidbody& body, float stiffness, float damping);

// Logs once per component that a vehicle has no body to drive; true while it has none.
bool missing_body(const engine::Component& vehicle, const engine::Rigidbody* body, bool& warned);

}  // namespace platform
