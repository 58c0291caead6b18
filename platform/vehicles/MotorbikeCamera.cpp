/*
 * Holds a camera rig behind and above its target, looking at it. Each late update poses the rig
 * first and then brings the engine camera along, so the picture uses the target's position from
 * the same frame.
 */
#include "platform/vehicles/MotorbikeCamera.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/CameraPose.h"
#include "platform/vehicles/GroundDrive.h"
#include "platform/vehicles/InnerCamera.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using C = MotorbikeCamera;
const engine::Registration<C> registration("MotorbikeCamera", [](auto& t) {
  t.field("target", &C::target).field("distance", &C::distance).field("height", &C::height).field("camera", &C::camera);
});
}  // namespace

MotorbikeCamera& MotorbikeCamera::make(engine::World& world, std::string name, engine::GameObject* parent) {
  engine::GameObject& rig = world.create(std::move(name), parent);
  engine::Camera& inner = add_inner_camera(rig);
  MotorbikeCamera& self = rig.add<MotorbikeCamera>();
  self.camera = &inner;
  return self;
}

void MotorbikeCamera::on_create() {
  // A camera that is already set is kept; the search fills in an empty field.
  if (!camera) camera = find_inner_camera(game_object());
}

void MotorbikeCamera::on_late_update() {
  place();
  // Has to follow place(), or a camera outside the rig's hierarchy would lag one pose behind.
  // Without a target the rig stays where it is.
  carry_inner_camera(camera.get(), transform());
}

void MotorbikeCamera::place() {
  engine::GameObject* t = target.get();
  if (!t) return;
  const engine::Transform& tt = t->transform();
  engine::Vector3 back = flat_forward(tt);
  if (glm::length(back) == 0.0f) back = engine::Vector3(0, 0, 1);
  const engine::Vector3 at = tt.position();
  look_from(transform(), at - back * distance + engine::Vector3(0, height, 0), at);
}

}  // namespace platform
