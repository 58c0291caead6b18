/*
 * Places a camera rig for a plane in the late update, then carries the inner camera to the rig's
 * new pose, so the order of those two steps matters. One cockpit flag picks the target and the
 * kind of pose together. Without a target the rig is left as it stands, though the inner camera is
 * still carried along.
 */
#include "platform/vehicles/AeroplaneFollowCamera.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/CameraPose.h"
#include "platform/vehicles/InnerCamera.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using C = AeroplaneFollowCamera;
const engine::Registration<C> registration("AeroplaneFollowCamera", [](auto& t) {
  t.field("target", &C::target)
      .field("second_target", &C::second_target)
      .field("cockpit_view", &C::cockpit_view)
      .field("distance", &C::distance)
      .field("height", &C::height)
      .field("camera", &C::camera)
      .read_only("in_cockpit", &C::in_cockpit)
      .op("set_cockpit_view", &C::set_cockpit_view)
      .op("clear_target", &C::clear_target);
});
}  // namespace

void AeroplaneFollowCamera::on_cloned(const engine::CloneMap& map) {
  target = map.remap(target);
  second_target = map.remap(second_target);
  cockpit_view = map.remap(cockpit_view);
  camera = map.remap(camera);
}

AeroplaneFollowCamera& AeroplaneFollowCamera::make(engine::World& world, std::string name,
                                                   engine::GameObject* parent) {
  engine::GameObject& rig = world.create(std::move(name), parent);
  // The camera goes in before the component, so the search in on_create has one to find even if it
  // runs before the assignment below.
  engine::Camera& inner = add_inner_camera(rig);
  AeroplaneFollowCamera& self = rig.add<AeroplaneFollowCamera>();
  self.camera = &inner;
  return self;
}

void AeroplaneFollowCamera::on_create() {
  if (!camera) camera = find_inner_camera(game_object());
}

void AeroplaneFollowCamera::on_late_update() {
  place();
  carry_inner_camera(camera.get(), transform());
}

void AeroplaneFollowCamera::set_cockpit_view(bool on) {
  cockpit_ = on;
  if (engine::GameObject* c = cockpit_view.get()) c->set_active(on);
}

void AeroplaneFollowCamera::clear_target() {
  target.reset();
  second_target.reset();
}

// The two targets do not stand in for each other: in cockpit view without a second target this is
// null, even if the main target is set.
engine::GameObject* AeroplaneFollowCamera::followed() const { return cockpit_ ? second_target.get() : target.get(); }

void AeroplaneFollowCamera::place() {
  engine::GameObject* t = followed();
  if (!t) return;
  const engine::Transform& tt = t->transform();
  if (cockpit_) {
    transform().set_position_and_rotation(tt.position(), tt.rotation());
    return;
  }
  const engine::Vector3 at = tt.position();
  // The offset follows the plane's full forward, pitch included, while the height is along world
  // Y. Level at (0, 10, 0) facing +Z, the defaults give (0, 14, -14); in a 30 degree climb the
  // camera drops 14 * 0.5 = 7 and rises 4, ending 3 below the plane.
  look_from(transform(), at - tt.forward() * distance + engine::Vector3(0, height, 0), at);
}

}  // namespace platform
