/*
 * Wraps each render of the reflection camera in two listeners: one inverts culling before it, the
 * other restores culling and assigns the shared texture after it. The listener ids link on_enable
 * to on_disable, which removes them.
 */
#include "level/ReflectionCameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsState.h"
#include "level/MirrorReflection.h"

namespace game {

namespace {
const engine::Registration<ReflectionCameraControl> registration("ReflectionCameraControl", [](auto&) {});
}  // namespace

void ReflectionCameraControl::on_enable() {
  auto* camera = game_object().get<engine::Camera>();
  if (!camera) {
    world().log().warning("ReflectionCameraControl on '" + game_object().name() + "' has no camera", log_context());
    return;
  }
  engine::World& w = world();
  before_ = camera->before_render.add([&w](engine::Camera&) { engine::GraphicsState::of(w).invert_culling = true; },
                                      this);
  after_ = camera->after_render.add(
      [&w](engine::Camera& c) {
        // Read anew after each render, so when the shared texture has been released and made
        // again, the camera moves to the new one.
        c.target_texture = MirrorReflection::m_ReflectionTexture.get();
        engine::GraphicsState::of(w).invert_culling = false;
      },
      this);
}

void ReflectionCameraControl::on_disable() {
  if (auto* camera = game_object().get<engine::Camera>()) {
    camera->before_render.remove(before_);
    camera->after_render.remove(after_);
  }
  before_ = after_ = 0;
}

// The culling flag belongs to the world's graphics state, not to this camera, so leaving it
// inverted would affect other cameras too.
void ReflectionCameraControl::on_destroy() { engine::GraphicsState::of(world()).invert_culling = false; }

}  // namespace game
