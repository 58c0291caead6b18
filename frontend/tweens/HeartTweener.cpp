/*
 * Measures the object once at creation and builds an endless two-part scale tween from those
 * stored values at each activation.
 */
#include "frontend/tweens/HeartTweener.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
const engine::Registration<HeartTweener> registration("HeartTweener", [](auto& t) {
  t.field("startScale", &HeartTweener::startScale).field("diff", &HeartTweener::diff);
});
constexpr double kBeatSeconds = 1.0;
}  // namespace

void HeartTweener::on_create() {
  // Only x is measured, and on_enable applies it to all three axes, so an object with unequal
  // scales becomes uniform.
  startScale = transform().local_scale().x;
  diff = startScale / 10.0f;
}

void HeartTweener::on_enable() {
  engine::Transform& t = transform();
  engine::Tweens& tweens = world().tweens();
  const float s = startScale;
  t.set_local_scale(engine::Vector3(s));
  // With startScale 2 and diff 0.2 the scale goes from (2, 2, 2) to (2, 1.8, 2) to (1.8, 2, 2);
  // Yoyo then plays the same way back, so there is no jump between loops.
  tweens.sequence()
      .append(tweens.scale(t, engine::Vector3(s, s - diff, s), kBeatSeconds))
      .append(tweens.scale(t, engine::Vector3(s - diff, s, s), kBeatSeconds))
      .loops(-1, engine::LoopType::Yoyo)
      .real_time();
}

}  // namespace game
