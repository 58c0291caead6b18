/*
 * Watches the speed of an aeroplane's body for display and judges each collision for a crash. The
 * two paths are separate: the physics step only feeds currentForceLimit and the particles, while
 * the collision callback takes its speed from the contact. A contact above the limit runs the
 * crash sequence once through, ending with this object inactive.
 */
#include "level/AirplaneCollisionForce_Detector.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"
#include "level/AirportLevelFail.h"
#include "level/LevelReports.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/VirtualAxes.h"

namespace game {

namespace {
const engine::Registration<AirplaneCollisionForce_Detector> registration("AirplaneCollisionForce_Detector", [](auto& t) {
  t.field("collisionForceLimit", &AirplaneCollisionForce_Detector::collisionForceLimit)
      .field("currentForceLimit", &AirplaneCollisionForce_Detector::currentForceLimit)
      .field("speedparticles", &AirplaneCollisionForce_Detector::speedparticles);
});

constexpr const char* kStickAxes[] = {"Vertical", "Horizontal", "Mouse Y", "Mouse X"};

float squared_length(const engine::Vector3& v) { return glm::dot(v, v); }
}  // namespace

void AirplaneCollisionForce_Detector::on_physics_step() {
  // The body is looked up at each step; without one, the last stored value and particle state
  // stand.
  const engine::Rigidbody* body = game_object().get<engine::Rigidbody>();
  if (!body) return;
  currentForceLimit = squared_length(body->velocity);
  // Tested before the cap is applied: 1600 shows the particles but is stored as 1500.
  const bool fast = currentForceLimit > kSpeedCap;
  if (fast) currentForceLimit = kSpeedCap;
  set_shown(speedparticles, fast);
}

void AirplaneCollisionForce_Detector::on_collision_enter(const engine::Collision& collision) {
  // Squares are compared, so no root is needed. With the default limit of 1200, a contact at 30
  // m/s gives 900 and passes, while 35 m/s gives 1225 and crashes.
  const float carried = std::min(squared_length(collision.relative_velocity), kSpeedCap);
  if (carried > collisionForceLimit) crash();
}

void AirplaneCollisionForce_Detector::crash() {
  if (AirportLevelFail* wreck = AirportLevelFail::alf.get())
    wreck->CrashPlaneActive();
  else
    world().log().warning("Aeroplane '" + game_object().name() +
                              "' crashed in a level without a wreck swap (AirportLevelFail): failing without it",
                          log_context());
  auto& axes = platform::VirtualAxes::of(world());
  for (const char* axis : kStickAxes) axes.unregister_axis(axis);
  if (auto* plane = game_object().get<platform::AeroplaneController>()) plane->immobilize();
  fail_level(*this);
  // Deactivation comes last, after the calls that still work through this component.
  game_object().set_active(false);
}

}  // namespace game
