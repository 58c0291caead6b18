/*
 * Walks a character from the driver's axes and keeps its camera on it. The physics step turns the
 * transform first, then either sets the velocity of a free body or moves the transform itself. The
 * late update poses the camera from wherever that left the character. Walking depends on the
 * controls object being shown and following on the camera object being shown, so either can run
 * without the other.
 */
#include "platform/vehicles/CharacterRig.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/CameraPose.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/GroundDrive.h"
#include "platform/vehicles/InnerCamera.h"
#include "platform/vehicles/VehicleBody.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using R = CharacterRig;
const engine::Registration<R> registration("CharacterRig", [](auto& t) {
  t.field("kind", &R::kind)
      .field("controls", &R::controls)
      .field("camera", &R::camera)
      .field("body", &R::body)
      .field("forward_axis", &R::forward_axis)
      .field("turn_axis", &R::turn_axis)
      .field("look_axis", &R::look_axis)
      .field("walk_speed", &R::walk_speed)
      .field("turn_rate", &R::turn_rate)
      .field("camera_distance", &R::camera_distance)
      .field("camera_height", &R::camera_height)
      .field("eye_height", &R::eye_height)
      .read_only("under_control", &R::under_control);
});
}  // namespace

void CharacterRig::on_cloned(const engine::CloneMap& map) {
  controls = map.remap(controls);
  camera = map.remap(camera);
  body = map.remap(body);
}

namespace {
// A character stands upright: only its own turning changes its heading.
void stand_upright(engine::Rigidbody* b) {
  if (b) b->freeze_rotation = true;
}
}  // namespace

void CharacterRig::on_create() {
  bind_vehicle_body(game_object(), body);
  stand_upright(vehicle_body(game_object(), body));
}

engine::GameObject& CharacterRig::make_camera(engine::World& world, std::string name, engine::GameObject* parent) {
  engine::GameObject& cam = world.create(std::move(name), parent);
  add_inner_camera(cam);
  return cam;
}

bool CharacterRig::under_control() const {
  const engine::GameObject* c = controls.get();
  return c && c->active_in_hierarchy();
}

void CharacterRig::on_physics_step() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  stand_upright(b);  // also a body added after this component
  const bool free = body_state(b) == BodyState::Free;
  // Walking sets the speed along the ground; what gravity gave it stays.
  const auto walk = [&](const engine::Vector3& v) { b->velocity = engine::Vector3(v.x, b->velocity.y, v.z); };
  if (!under_control()) {
    // A free body keeps the velocity it was last given, so the part along the ground is zeroed
    // here; otherwise the character could slide on after its controls are hidden.
    if (free) walk(engine::Vector3(0.0f));
    return;
  }
  const float dt = world().time().fixed_delta();
  DriverInput& input = DriverInput::of(world());
  const float forward = input.axis(forward_axis);
  float turn = input.axis(turn_axis);
  // Both axes add up but may not exceed the normal turn rate: 0.7 and 0.6 turn as 1, not 1.3.
  if (kind == RigKind::OnFootShooter) turn = std::clamp(turn + input.axis(look_axis), -1.0f, 1.0f);

  engine::Transform& t = transform();
  // Multiplying on the left turns about the world's up axis, even when the object is tilted. A
  // full turn at 120 degrees per second over a 0.02 s step gives 2.4 degrees. The heading is read
  // afterwards, so this step already walks the new way.
  if (turn != 0.0f)
    t.set_rotation(glm::angleAxis(turn * turn_rate * dt * engine::kDeg2Rad, engine::Vector3(0, 1, 0)) * t.rotation());
  const float pace = forward >= 0.0f ? forward * walk_speed : forward * walk_speed * 0.5f;
  const engine::Vector3 v = flat_forward(t) * pace;
  if (free)
    walk(v);
  else
    t.translate(v * dt);
}

void CharacterRig::on_late_update() {
  engine::GameObject* cam = camera.get();
  if (!cam || !cam->active_in_hierarchy()) return;
  const engine::Transform& t = transform();
  const engine::Vector3 at = t.position();
  if (kind == RigKind::OnFootShooter) {
    cam->transform().set_position_and_rotation(at + engine::Vector3(0, eye_height, 0), t.rotation());
    return;
  }
  engine::Vector3 back = flat_forward(t);
  // With no flat heading, +Z stands in; a zero vector would put the camera directly above the
  // character.
  if (glm::length(back) == 0.0f) back = engine::Vector3(0, 0, 1);
  look_from(cam->transform(), at - back * camera_distance + engine::Vector3(0, camera_height, 0), at);
}

}  // namespace platform
