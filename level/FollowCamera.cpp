/*
 * Places the camera from its target's transform once per frame, in the late update so that the
 * target's ordinary update has already moved it. Refresh does the whole job and is also registered
 * as an operation, so it can be run on its own.
 */
#include "level/FollowCamera.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {
using F = FollowCamera;
const engine::Registration<F> registration("FollowCamera", [](auto& t) {
  t.field("target", &F::target)
      .field("offsetPosition", &F::offsetPosition)
      .field("offsetPositionSpace", &F::offsetPositionSpace)  // 0 World, 1 Self
      .field("lookAt", &F::lookAt)
      .op("Refresh", &F::Refresh);
});
}  // namespace

void FollowCamera::on_late_update() { Refresh(); }

void FollowCamera::Refresh() {
  engine::GameObject* t = target.get();
  if (!t) {
    world().log().warning("Missing target ref !", log_context());
    return;
  }
  const engine::Transform& followed = t->transform();
  // With an unrotated target at (10, 0, 0), scaled by 2, an offset of (0, 5, 0) gives (10, 10, 0)
  // in Self space and (10, 5, 0) in world space.
  transform().set_position(offsetPositionSpace == engine::Space::Self ? followed.transform_point(offsetPosition)
                                                                      : followed.position() + offsetPosition);
  // The position has to be set first, as the direction to the target is taken from where the
  // camera now stands.
  if (lookAt)
    transform().look_at(followed.position());
  else
    transform().set_rotation(followed.rotation());
}

}  // namespace game
