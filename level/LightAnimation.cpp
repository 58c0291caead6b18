/*
 * Starts a fill tween on the object's image when enabled and kills that image's tweens when
 * disabled, so switching the light off and on does not stack one tween on another.
 */
#include "level/LightAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {
const engine::Registration<LightAnimation> registration("LightAnimation", [](auto& t) {
  t.field("once", &LightAnimation::once);
});
}  // namespace

void LightAnimation::on_enable() {
  auto* image = game_object().get<engine::Image>();
  if (!image) {
    world().log().warning("LightAnimation on '" + game_object().name() + "' has no image to fill", log_context());
    return;
  }
  engine::Tween fill = world().tweens().fill(*image, 1.0f, kFillSeconds);
  if (!once) fill.loops(-1, engine::LoopType::Restart).real_time();
}

void LightAnimation::on_disable() {
  // The image is looked up afresh; without one, there is no tween target to clear.
  if (auto* image = game_object().get<engine::Image>()) world().tweens().kill(*image);
}

}  // namespace game
