/*
 * Puts the canvas group at its start alpha and hands the rest of the fade to the tween library,
 * keeping no state of its own between activations.
 */
#include "frontend/tweens/FadeTweener.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"

namespace game::TweenLibraries {

namespace {
using F = FadeTweener;
const engine::Registration<F> registration("TweenLibraries.FadeTweener", [](auto& t) {
  t.field("startFadeValue", &F::startFadeValue)
      .field("endFadeValue", &F::endFadeValue)
      .field("delay", &F::delay)
      .field("duration", &F::duration);
});
}  // namespace

void FadeTweener::on_enable() {
  engine::CanvasGroup* group = game_object().get<engine::CanvasGroup>();
  if (!group) group = &game_object().add<engine::CanvasGroup>();
  // Applied now rather than when the tween begins, so the element already has its start alpha
  // during the delay.
  group->alpha = startFadeValue;
  world().tweens().fade(*group, endFadeValue, static_cast<double>(duration)).delay(static_cast<double>(delay));
}

}  // namespace game::TweenLibraries
