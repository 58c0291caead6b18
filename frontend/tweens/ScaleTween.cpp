/*
 * Works out a start and an end scale, applies the start and leaves the rest to a looping tween.
 */
#include "frontend/tweens/ScaleTween.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "frontend/tweens/ChosenAxis.h"

namespace game::Vovedo {

namespace {
const engine::Registration<ScaleTween> registration("Vovedo.ScaleTween", [](auto& t) { two_axis_fields(t); });
}  // namespace

void ScaleTween::on_enable() {
  engine::Transform& t = transform();
  engine::Vector3 start = t.local_scale();
  start.z = 0.0f;
  engine::Vector3 end = start;
  // With only isX set, 0 to 1, a scale of (2, 3, 1) starts at (0, 3, 0) and ends at (1, 3, 0).
  choose_axis(isX, startX, endX, start.x, end.x);
  choose_axis(isY, startY, endY, start.y, end.y);
  t.set_local_scale(start);
  world()
      .tweens()
      .scale(t, end, static_cast<double>(duration))
      .real_time()
      .loops(loop_count(), engine::LoopType::Restart);
}

}  // namespace game::Vovedo
