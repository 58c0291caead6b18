#include "frontend/tweens/ScaleTween.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game::Vovedo {

namespace {
const engine::Registration<ScaleTween> registration("Vovedo.ScaleTween", [](auto& t) { two_axis_fields(t); });
}  // namespace

void ScaleTween::on_enable() {
  engine::Transform& t = transform();
  engine::Vector3 start = t.local_scale();
  start.z = 0.0f;
  engine::Vector3 end = start;
  if (isX) {
    start.x = startX;
    end.x = endX;
  }
  if (isY) {
    start.y = startY;
    end.y = endY;
  }
  t.set_local_scale(start);
  world().tweens().scale(t, end, duration).real_time().loops(loop_count(), engine::LoopType::Restart);
}

}  // namespace game::Vovedo
