/*
 * Turns the mirror cameras on and off through four operations that are also registered by name.
 * Each of them goes through set_camera, which finds the camera on the mirror's object at the time
 * of the call, so nothing is cached and repeating a call is harmless.
 */
#include "level/Mirrors.h"

#include <string>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
using M = Mirrors;
const engine::Registration<M> registration("Mirrors", [](auto& t) {
  t.field("leftMirror", &M::leftMirror)
      .field("rightMirror", &M::rightMirror)
      .field("backMirror", &M::backMirror)
      .op("CameraOnBack", &M::CameraOnBack)
      .op("CameraOffBack", &M::CameraOffBack)
      .op("CameraOnSide", &M::CameraOnSide)
      .op("CameraOffSide", &M::CameraOffSide);
});
}  // namespace

Mirrors::~Mirrors() = default;

void Mirrors::set_camera(const engine::Ref<engine::GameObject>& mirror, std::string_view field, bool on) {
  engine::GameObject* o = mirror.get();
  // An empty field and an object without a camera end in the same warning; the field name tells
  // which mirror is meant.
  auto* cam = o ? o->get<engine::Camera>() : nullptr;
  if (!cam) {
    world().log().warning(std::string(field) + " of '" + game_object().name() + "' carries no camera", log_context());
    return;
  }
  // Switches the camera component alone; the mirror's object stays as active as it was.
  cam->set_enabled(on);
}

void Mirrors::CameraOnBack() { set_camera(backMirror, "backMirror", true); }
void Mirrors::CameraOffBack() { set_camera(backMirror, "backMirror", false); }

// The sides are handled independently, so a left mirror without a camera is logged and the right
// one is still switched.
void Mirrors::CameraOnSide() {
  set_camera(leftMirror, "leftMirror", true);
  set_camera(rightMirror, "rightMirror", true);
}

void Mirrors::CameraOffSide() {
  set_camera(leftMirror, "leftMirror", false);
  set_camera(rightMirror, "rightMirror", false);
}

}  // namespace game
