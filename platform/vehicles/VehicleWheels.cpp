/*
 * Builds the settings of a vehicle's wheels and puts them on the body's object. Positions from the
 * caller are used as they are; without any, the mounts are laid out under the body's box.
 * MotorbikeController calls vehicle_wheels and then wheel_set_for in its physics step, so a
 * changed tyre setting or mass reaches the wheels at the next one.
 */
#include "platform/vehicles/VehicleWheels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace platform {

namespace {

constexpr float kGravity = 9.81f;

struct Box {
  engine::Vector3 center{0.0f};
  engine::Vector3 half{1.0f, 0.75f, 2.0f};
};

Box body_box(const engine::Rigidbody& body) {
  Box box;
  const engine::GameObject& o = body.game_object();
  for (const engine::BoxCollider* c : o.get_all<engine::BoxCollider>())
    if (!c->is_trigger && c->enabled()) {
      // Collider sizes are in the object's own units: size (2, 1, 4) at scale 1.5 gives half (1.5,
      // 0.75, 3). The absolute value keeps a mirrored object's box from turning inside out.
      const engine::Vector3 scale = glm::abs(o.transform().lossy_scale());
      box.center = c->center.get() * scale;
      box.half = glm::abs(c->size.get()) * scale * 0.5f;
      break;
    }
  return box;
}

}  // namespace

std::vector<engine::WheelSettings> vehicle_wheels(const engine::Rigidbody& body, WheelPlan plan,
                                                  const TyreSettings& tyres,
                                                  const std::vector<engine::Vector3>& positions) {
  std::vector<engine::Vector3> at = positions;
  if (at.empty()) {
    const Box b = body_box(body);
    const float r = tyres.radius;
    // Mounted a radius above the bottom of the box, so the box clears the ground by about the
    // spring's length.
    const float y = b.center.y - b.half.y + r;
    // Wheels are drawn in from the box's edges by a share of their radius: the default box with
    // radius 0.35 gives side 1 - 0.21 = 0.79 and axle 2 - 0.42 = 1.58. On a very small box both
    // stop at 0 instead of swapping sides.
    const float side = std::max(0.0f, b.half.x - 0.6f * r);
    const float axle = std::max(0.0f, b.half.z - 1.2f * r);
    const engine::Vector3 c(b.center.x, y, b.center.z);
    switch (plan) {
      case WheelPlan::Car:
        at = {c + engine::Vector3(-side, 0, axle), c + engine::Vector3(side, 0, axle), c + engine::Vector3(-side, 0, -axle),
              c + engine::Vector3(side, 0, -axle)};
        break;
      case WheelPlan::Motorbike:
        at = {c + engine::Vector3(0, 0, axle), c + engine::Vector3(0, 0, -axle)};
        break;
      case WheelPlan::Aeroplane:
        at = {c + engine::Vector3(0, 0, axle * 0.6f), c + engine::Vector3(-b.half.x * 0.3f, 0, -b.half.z * 0.1f),
              c + engine::Vector3(b.half.x * 0.3f, 0, -b.half.z * 0.1f)};
        break;
    }
  }
  // The floor on the mass keeps the force limit below above zero.
  const float weight = std::max(body.mass, 1e-3f) * kGravity;
  std::vector<engine::WheelSettings> wheels;
  for (const engine::Vector3& p : at) {
    engine::WheelSettings w;
    w.position = p;
    w.radius = tyres.radius;
    w.suspension_rest = tyres.suspension_rest;
    w.suspension_travel = tyres.suspension_travel;
    w.stiffness = tyres.stiffness;
    w.compression_damping = tyres.damping * 0.75f;
    w.relaxation_damping = tyres.damping;
    // Enough for a hard landing from a ramp without the springs giving way.
    w.max_suspension_force = weight * 10.0f;
    w.friction_slip = tyres.grip;
    w.roll_influence = tyres.roll_influence;
    wheels.push_back(w);
  }
  return wheels;
}

engine::WheelSet& wheel_set_for(engine::Rigidbody& body, const std::vector<engine::WheelSettings>& wheels) {
  engine::GameObject& o = body.game_object();
  engine::WheelSet* set = o.get<engine::WheelSet>();
  if (!set) set = &o.add<engine::WheelSet>();
  // Written only on a difference, so repeated calls leave an unchanged set alone.
  if (!(set->wheels == wheels)) set->wheels = wheels;
  return *set;
}

}  // namespace platform
