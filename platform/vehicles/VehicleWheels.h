#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSet.h"

namespace platform {

// Tyres and springs shared by a vehicle's wheels.
struct TyreSettings {
  float radius = 0.35f;
  // At full compression the box still clears the ground by rest minus travel.
  float suspension_rest = 0.4f;
  float suspension_travel = 0.25f;
  float stiffness = 40.0f;  // per kilogram of body: 4 wheels at 40 sink 6 cm under the weight
  float damping = 4.0f;
  float grip = 2.5f;        // tyre friction: the sideways push the wheel holds, per unit of load
  float roll_influence = 0.1f;
};

// Where a vehicle's wheels go when the scene does not say: under the solid box of its body.
enum class WheelPlan {
  Car,        // four, at the corners: front pair first
  Motorbike,  // two on the centre line: front first
  Aeroplane,  // a nose wheel, then the two mains under the wings
};

// Wheels at `positions` (along the body object's own axes, front first) or, when none are
// given, placed by `plan` under the body's box (a default car-sized box when it has none).
std::vector<engine::WheelSettings> vehicle_wheels(const engine::Rigidbody& body, WheelPlan plan,
                                                  const TyreSettings& tyres,
                                                  const std::vector<engine::Vector3>& positions = {});

// The wheel set on the body's object, added when missing, carrying `wheels`.
engine::WheelSet& wheel_set_for(engine::Rigidbody& body, const std::vector<engine::WheelSettings>& wheels);

}  // namespace platform
