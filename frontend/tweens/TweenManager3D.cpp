/*
 * Registers the tween's fields for scene data and, on each activation, starts up to two separate
 * tweens on the object's own transform, one for position and one for scale. Both run for the same
 * duration.
 */
#include "frontend/tweens/TweenManager3D.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"
#include "frontend/tweens/ChosenAxis.h"

namespace game::Vovedo {

namespace {
using M = TweenManager3D;
const engine::Registration<M> registration("Vovedo.TweenManager3D", [](auto& t) {
  t.field("isScale", &M::isScale)
      .field("startScale", &M::startScale)
      .field("endscale", &M::endscale)
      .field("isPosition", &M::isPosition)
      .field("isX", &M::isX)
      .field("startX", &M::startX)
      .field("endX", &M::endX)
      .field("isY", &M::isY)
      .field("startY", &M::startY)
      .field("endY", &M::endY)
      .field("isZ", &M::isZ)
      .field("startZ", &M::startZ)
      .field("endZ", &M::endZ)
      .field("duration", &M::duration)
      .field("ease", &M::ease);
});
}  // namespace

void TweenManager3D::on_enable() {
  engine::Transform& t = transform();
  engine::Tweens& tweens = world().tweens();
  if (isPosition) {
    engine::Vector3 start = t.local_position();
    engine::Vector3 end = start;
    choose_axis(isX, startX, endX, start.x, end.x);
    choose_axis(isY, startY, endY, start.y, end.y);
    // Unlike x and y, z never keeps the object's own value: with isZ off and endZ 0, an object
    // resting at z 3 jumps to 0.
    start.z = isZ ? startZ : endZ;
    end.z = endZ;
    // The tween is given only its end, so the start must be on the transform first.
    t.set_local_position(start);
    tweens.move_local(t, end, static_cast<double>(duration)).ease(ease);
  }
  if (isScale) {
    t.set_local_scale(engine::Vector3(startScale));
    tweens.scale(t, endscale, static_cast<double>(duration));
  }
}

}  // namespace game::Vovedo
