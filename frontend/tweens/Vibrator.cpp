/*
 * Runs an endless scale pulse beside a chain of wiggles, each of which schedules its successor.
 */
#include "frontend/tweens/Vibrator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
const engine::Registration<Vibrator> registration("Vibrator", [](auto&) {});
}  // namespace

void Vibrator::on_enable() {
  // Ten yoyo swings, an even number, end back at this angle, where the next wiggle begins.
  transform().set_euler_angles({0.0f, 0.0f, -kAngle});
  wiggle(0.0);
  world().tweens().scale(transform(), kPulseScale, kPulseSeconds).loops(-1, engine::LoopType::Yoyo);
}

// This includes a wiggle still waiting out its delay, which breaks the chain.
void Vibrator::on_disable() { world().tweens().kill(game_object()); }

void Vibrator::wiggle(double delay) {
  world()
      .tweens()
      .rotate(transform(), {0.0f, 0.0f, kAngle}, kSwingSeconds)
      .loops(kSwings, engine::LoopType::Yoyo)
      .delay(delay)
      .on_start([self = engine::Ref<Vibrator>(this)] {
        if (self) self->wiggle(kWiggleEvery);
      });
}

}  // namespace game
