/*
 * Creates, finds and moves the engine camera that a vehicle camera rig looks through.
 */
#include "platform/vehicles/InnerCamera.h"

#include "engine/core/World.h"

namespace platform {

engine::Camera& add_inner_camera(engine::GameObject& rig) {
  engine::GameObject& holder = rig.world().create("camera", &rig);
  holder.set_tag("MainCamera");
  return holder.add<engine::Camera>();
}

engine::Camera* find_inner_camera(const engine::GameObject& rig) {
  return rig.get_in_children<engine::Camera>(/*include_inactive=*/true);
}

void carry_inner_camera(engine::Camera* camera, const engine::Transform& rig) {
  if (!camera) return;
  const engine::GameObject& rig_object = rig.game_object();
  // The walk starts at the camera's own object, so a camera sitting directly on the rig counts as
  // inside too and is not moved.
  for (const engine::GameObject* o = &camera->game_object(); o; o = o->parent())
    if (o == &rig_object) return;
  camera->transform().set_position_and_rotation(rig.position(), rig.rotation());
}

}  // namespace platform
