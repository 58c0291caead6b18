/*
 * Runs the blink as a chain of delayed calls in which each step books the next: switch_on shows
 * the graphic and books switch_off, which hides it and books the closure that counts the showing
 * and may call switch_on again. The graphic is looked up once per activation and handed down the
 * chain as a reference.
 */
#include "frontend/tweens/BlinkingTweener.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
using B = BlinkingTweener;
const engine::Registration<B> registration("BlinkingTweener", [](auto& t) {
  t.field("delay", &B::delay)
      .field("onDuration", &B::onDuration)
      .field("offDuration", &B::offDuration)
      .field("isLoop", &B::isLoop)
      .field("loopCount", &B::loopCount)
      .field("loopID", &B::loopID);
});
}  // namespace

void BlinkingTweener::on_enable() {
  engine::Graphic* graphic = game_object().get<engine::Graphic>();
  if (!graphic) return;
  loopID = 0;
  after(static_cast<double>(delay), &BlinkingTweener::switch_on, engine::Ref<engine::Graphic>(graphic));
}

void BlinkingTweener::after(double seconds, void (BlinkingTweener::*step)(engine::Ref<engine::Graphic>),
                            engine::Ref<engine::Graphic> graphic) {
  // Both references are tested when the wait ends, because the component or the graphic may be
  // destroyed during it.
  world().tweens().after_real(seconds, [self = engine::Ref<BlinkingTweener>(this), step, graphic] {
    if (self && graphic) ((*self).*step)(graphic);
  });
}

void BlinkingTweener::switch_on(engine::Ref<engine::Graphic> graphic) {
  graphic->set_enabled(true);
  after(static_cast<double>(onDuration), &BlinkingTweener::switch_off, graphic);
}

void BlinkingTweener::switch_off(engine::Ref<engine::Graphic> graphic) {
  graphic->set_enabled(false);
  world().tweens().after_real(static_cast<double>(offDuration), [self = engine::Ref<BlinkingTweener>(this), graphic] {
    if (!self || !graphic) return;
    // Counted before the test: with loopCount 3 the chain goes on at 1 and 2 and stops at 3.
    ++self->loopID;
    if (self->isLoop || self->loopID < self->loopCount) self->switch_on(graphic);
  });
}

}  // namespace game
